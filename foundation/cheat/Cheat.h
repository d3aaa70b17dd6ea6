#pragma once
// A developer aid on a text input field: typing one of four developer codes
// grants progress and confirms with the notice "Debug_1". The codes are
// settings of the settings store (never in the code); an unset or malformed
// code (not all decimal digits) matches nothing.
#include <string>

#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/InputField.h"

class Cheat : public engine::Component {
public:
    static constexpr const char* PRACTICE_CODE_SETTING = "CheatPracticeCode";
    static constexpr const char* POWER_CODE_SETTING = "CheatPowerCode";
    static constexpr const char* CRYSTAL_CODE_SETTING = "CheatCrystalCode";
    static constexpr const char* DEBRIS_CODE_SETTING = "CheatDebrisCode";

    static constexpr int CRYSTAL_GRANT = 100000;
    static constexpr int DEBRIS_GRANT = 10000;
    static constexpr int POWER_KINDS = 9;  // power kinds 0 to 8

    // The code check; runs on every change of the field's text.
    void OnEditEnd(const std::string& text);

    // Listens to a value-changed event (at start: the input field's on this object).
    void BindInput(engine::Event<const std::string&>& valueChanged);

protected:
    void OnStart() override;

private:
    engine::Handle<engine::InputField> _ipt;
    static bool Is(const std::string& text, const char* setting);
    static void PassPracticeLevels();
    static void AddPowers();
};
