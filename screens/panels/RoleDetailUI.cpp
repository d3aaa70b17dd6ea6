/*
 * Fills a panel from a role's table row and hands the row's skill ids to the buttons, each of
 * which loads its own icon. A button works from its resting height: OnStart notes it, a press sets
 * the button below it and a release tweens it back up. OnStart must therefore come before the
 * first press.
 */
#include "screens/panels/RoleDetailUI.h"

#include <cstdint>
#include <memory>

#include "battle/skills/SkillBtn.h"
#include "foundation/context/AssetsMgr.h"
#include "foundation/helpers/SceneObjectHelp.h"
#include "foundation/notices/TextFormat.h"
#include "foundation/tables/ConfigRead.h"
#include "platform/engine/Log.h"
#include "platform/engine/UiRect.h"
#include "platform/timer/Timer.h"
#include "platform/tween/Tween.h"

namespace {

// The icon from the bundles; a missing file still shows which icon is meant,
// by its name.
std::shared_ptr<engine::Sprite> Icon(const std::string& path, engine::Vec2 size) {
    if (auto s = AssetsMgr::loadAsset<engine::Sprite>(path)) return s;
    auto s = std::make_shared<engine::Sprite>();
    // The file name without folder and extension: a path ending in /fire1.png gives fire1. Without
    // a slash, find_last_of returns npos and adding 1 wraps to 0, so the whole string is used.
    const std::string file = path.substr(path.find_last_of('/') + 1);
    s->name = file.substr(0, file.find('.'));
    s->path = path;
    s->size = size;
    return s;
}

}  // namespace

void RoleDetailSkillBtn::OnStart() { _originY = Owner()->LocalPosition().y; }

void RoleDetailSkillBtn::ShowIcon(int pressed) {
    engine::Image* img = btnImg.Get();
    if (!img) return;
    // A skill without a row has no icon name (the read logs it) and shows none.
    const std::string icon = ConfigRead::Get<std::string>("技能表", sid, "图标");
    const auto* rect = img->Owner()->GetComponent<engine::UiRect>();
    img->sprite = icon.empty() ? nullptr
                               : Icon(TextFormat::Format(SkillBtn::ICON_PRE, {TextArg(icon), TextArg(pressed)}),
                                      rect ? rect->size : engine::Vec2{});
}

void RoleDetailSkillBtn::ResetSid(const std::string& id) {
    sid = id;
    ShowIcon(0);
}

void RoleDetailSkillBtn::OnPointerDown(engine::PointerEventData&) {
    // A press during the bounce stops it where it stands.
    engine::Tweens::Kill(Owner());
    // Measured from the resting height, not from where the button stands, so quick repeated
    // presses don't sink it further. Resting at 100, it goes to 85.
    SceneObjectHelp::SetLocalPositionY(Owner(), _originY - PRESS_DEPTH);
    ShowIcon(1);
}

void RoleDetailSkillBtn::OnPointerUp(engine::PointerEventData&) {
    ShowIcon(0);
    engine::Timer::CancelAll(Owner());
    engine::Handle<RoleDetailSkillBtn> self(this);
    // Relative to the pressed height: from 85 it rises by 15 to 100.
    engine::Tweens::LocalMoveY(Owner(), PRESS_DEPTH, BOUNCE_SECONDS)
        .SetRelative()
        .SetEase(engine::Ease::OutQuad)
        .OnComplete([self] {
            // Exactly at rest, whatever the bounce started from.
            if (RoleDetailSkillBtn* b = self.Get()) SceneObjectHelp::SetLocalPositionY(b->Owner(), b->_originY);
        });
}

void RoleDetailUI::ResetPlayerId(int pid) {
    playerId = pid;
    ConfigRead::Row row = ConfigRead::GetEntity("角色表", pid);
    if (!row) engine::Log::Error("RoleDetailUI.ResetPlayerId: no role " + std::to_string(pid) + " in 角色表");
    const std::vector<std::string> skills = row ? row->Get<std::vector<std::string>>("技能") : std::vector<std::string>{};
    for (size_t i = 0; i < skillBtns.size(); ++i) {
        RoleDetailSkillBtn* btn = skillBtns[i].Get();
        if (!btn) continue;
        // With three skills and five buttons, the first three are filled and the other two hidden;
        // skills past the last button aren't shown.
        const bool shown = i < skills.size();
        SceneObjectHelp::SetUIActive(btn->Owner(), shown);
        if (shown) btn->ResetSid(skills[i]);
    }
    auto show = [](engine::Handle<engine::Text>& t, std::string value) {
        if (engine::Text* text = t.Get()) text->text = std::move(value);
    };
    // A missing row gives an empty text, not 0, so it can't be taken for a real value.
    auto number = [row](const char* field) { return row ? std::to_string(row->Get<int32_t>(field)) : std::string(); };
    show(nameText, row ? row->Get<std::string>("name") : std::string());
    show(hpText, number("生命"));
    show(atkText, number("攻击"));
    show(defText, number("护甲"));
    show(mpText, number("技能资源"));
    show(jumpText, number("体力"));
}
