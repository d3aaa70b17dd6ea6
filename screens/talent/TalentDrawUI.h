#pragma once
// The talent constellation of one role: its stars from the role table, the
// stored path drawn again, a new path drawn with the pointer from star to
// star, and its confirmation, which owns the talents whose identifiers the
// path spells and places them on the path's stars.
//
// Input timing: the pointer going down on a star, leaving a star and the
// release (seen by the per-frame update) are only recorded; the engine's fixed
// step acts on them, the release before the exit. Entering a star joins it at
// once.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/types/Collections.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Templates.h"
#include "platform/engine/UiRect.h"
#include "platform/engine/geometry/Camera.h"
#include "platform/engine/ui/Text.h"
#include "platform/timer/Timer.h"
#include "screens/talent/Star.h"

class TalentDrawUI : public engine::Component {
public:
    // Added to the length of a fixed segment, so it reaches into both stars.
    static constexpr float SEGMENT_EXTRA = 10;
    // The title's prefix for a talent of no skill.
    static constexpr const char* GENERAL_SKILL = "通用";
    static constexpr engine::Rgba TITLE_UNLOCKED{215 / 255.f, 207 / 255.f, 186 / 255.f, 1};
    static constexpr engine::Rgba TITLE_LOCKED{142 / 255.f, 137 / 255.f, 125 / 255.f, 1};

    // Set in the scene.
    engine::ObjectRef panelStars;
    engine::ObjectRef panelLines;  // its rectangle is the pointer's space while drawing
    engine::ObjectRef panelLights;
    engine::TemplateRef lineAsset;
    engine::TemplateRef starAsset;
    engine::ObjectRef panelBtns;  // tweens "out" and "back"
    engine::ObjectRef descGo, descGo2;
    engine::Handle<engine::Text> tname;
    engine::Handle<engine::Text> desc;
    engine::Handle<engine::Camera> UICamera;

    // The role's stars in id order.
    std::vector<engine::Handle<Star>> stars;
    // The role shown; a graph sets it before ResetStars.
    int playerId = 0;

    // Raised when the drawn or the stored path changes (for captions).
    engine::Event<> onPathChanged;

    // Graphs.
    void ResetStars();
    void DestroyAllLight();
    // Buttons.
    void Confirm();
    void Cancel();
    // Scene bindings.
    void StartDraw(Star* star);
    void OnSky(Star* star);
    void ClearUpdateInfo();

    void OnLink(Star* star);
    void EndDraw();
    void GenrTalent();
    void ReDraw();
    void ReDrawLines();
    void EnterDrawingMode();
    void EnterCanvasMode();
    void UpdateExt();
    void LineFix();

    // Degrees of the vector from - to, in (-180, 180]; 0 for a zero vector.
    static float Angle360(engine::Vec3 from, engine::Vec3 to);
    // The stars' ids joined: 3, 1, 12 give "3112".
    static std::string PathString(const std::vector<std::string>& ids);
    // The path's digits read modulo 2^32 as a signed 32-bit number, plus
    // playerId × 100000, wrapping; an empty path reads 0.
    static int32_t PlacementSeed(std::string_view path, int playerId);
    // Whether the identifier's characters occur in the path in order.
    static bool IdentifierMatches(std::string_view identifier, std::string_view path);

    // The state, for captions and tests.
    const std::vector<std::string>& Ids() const { return _ids; }
    const std::vector<engine::Handle<Star>>& Links() const { return _links; }
    const std::vector<engine::ObjectRef>& Lines() const { return _lines; }
    engine::SceneObject* Drawing() const { return _drawing.Get(); }
    Star* LastStar() const { return _lastStar.Get(); }
    Star* StarById(const std::string& id) const;
    const std::vector<std::string>& AllTalentIds() const { return _allTalentIds; }
    const OrderedSet<std::string>& UnlockIds() const { return _unlockIds; }
    const OrderedMap<std::string, std::string>& TalentStars() const { return _talentStars; }
    bool OnDraw() const { return _onDraw; }
    bool OnMouseDown() const { return _onMouseDown; }

protected:
    void OnStart() override;
    void FixedUpdate(float fixedDt) override;

private:
    friend class Star;
    void ConfirmPath();
    void EndDrawing();
    void ShowTalent(Star* star);
    engine::SceneObject* NewSegment();
    // Centred between a and b, turned along b to a, |a - b| + extra wide.
    static void PlaceSegment(engine::SceneObject* seg, engine::Vec3 a, engine::Vec3 b, float extra);

    std::vector<engine::ObjectRef> _lines;
    std::vector<std::string> _ids;
    std::vector<engine::Handle<Star>> _links;
    std::vector<std::string> _allTalentIds;
    OrderedSet<std::string> _unlockIds;
    OrderedMap<std::string, std::string> _talentStars;
    OrderedMap<std::string, engine::Handle<Star>> _starsById;
    engine::Handle<Star> _lastStar;
    engine::ObjectRef _drawing;
    engine::Handle<engine::UiRect> _panelLinesRect;
    engine::Handle<engine::UiRect> _drawingRect;
    bool _onDraw = false;
    bool _onMouseDown = false;
    bool _getMouseUp = false;
    engine::Handle<Star> _exitStar;
    engine::TimerHandle _update;
};
