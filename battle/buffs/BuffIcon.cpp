/*
 * Builds and updates the panel widget of a buff and fills the info page from it. NewOnPanel makes
 * the widget, SetId then binds it to an identifier and a buff, and SetRound and ResetLayerText
 * follow later changes. The buff is held as a raw pointer, so ForgetBuff must run before the buff
 * dies; after that the icon keeps its look but opens no info page. Texts and pictures come from
 * the buff's table row, with the effect object or the runes overriding the text where they apply.
 */
#include "battle/buffs/BuffIcon.h"

#include <algorithm>

#include <fmt/format.h>

#include "battle/buffs/Buff.h"
#include "battle/buffs/BuffManager.h"
#include "battle/control/BattleRoot.h"
#include "battle/control/BattleSceneNames.h"
#include "foundation/context/AssetsMgr.h"
#include "foundation/context/GameContext.h"
#include "foundation/saves/CacheSave.h"
#include "foundation/saves/LocalData.h"
#include "foundation/saves/RuneCache.h"
#include "foundation/saves/StashSave.h"
#include "battle/preset/RootPreset.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/UiRect.h"
#include "platform/engine/resources/Resources.h"
#include "platform/tabledb/Kinds.h"
#include "platform/vscript/GraphEvents.h"

namespace {

// A picture that no asset holds keeps its name (and the size given), so the
// screen still tells which one is meant.
std::shared_ptr<engine::Sprite> Named(const std::string& name, engine::Vec2 size) {
    // For "a/b/c.png" the name becomes "c" and the path stays whole. Without a slash, find_last_of
    // returns npos and adding 1 wraps to 0, so the whole string is used.
    auto s = std::make_shared<engine::Sprite>();
    std::string base = name.substr(name.find_last_of('/') + 1);
    s->name = base.substr(0, base.find('.'));
    s->path = name;
    s->size = size;
    return s;
}

// A table's picture: from the asset bundles, else the built-in resources.
std::shared_ptr<engine::Sprite> TablePicture(const std::string& name, engine::Vec2 size) {
    // No name means no sprite at all, rather than a named placeholder.
    if (name.empty()) return nullptr;
    if (auto s = AssetsMgr::loadAsset<engine::Sprite>(name)) return s;
    if (auto s = engine::Resources::Load<engine::Sprite>(name)) return s;
    return Named(name, size);
}

std::shared_ptr<engine::Sprite> ResourcePicture(const std::string& path, engine::Vec2 size) {
    if (auto s = engine::Resources::Load<engine::Sprite>(path)) return s;
    return Named(path, size);
}

engine::Vec2 SizeOf(engine::Component* c) {
    auto* r = c->Owner()->GetComponent<engine::UiRect>();
    return r ? r->size : engine::Vec2{};
}

// The buff's row, or the identifier's when the buff is gone.
ConfigRead::Row RowOf(const Buffs::Buff* buff, const std::string& id) {
    // The row cached in the buff saves a table lookup and is the same row the buff's other rules
    // read.
    if (buff && buff->TableRow()) return buff->TableRow();
    return ConfigRead::GetEntity(Buffs::Buff::TABLE, id);
}

void ShowText(engine::Text* t, bool on) {
    if (t) t->Owner()->SetActive(on);
}

}  // namespace

// Here the round only decides which round text is visible. The number itself is written by
// SetRound, which Buff calls through ResetIcon after making the icon.
void BuffIcon::SetId(const std::string& id, int round, Buffs::Buff* buff) {
    bid = id;
    _buff = buff;
    ConfigRead::Row row = RowOf(buff, id);
    if (engine::Image* i = img.Get()) {
        std::string pic = row ? row->Get<tabledb::ImageRef>("图标").name : std::string();
        // The image's size is read before SetNativeSize changes it, so a placeholder sprite takes
        // the size the template gave.
        i->sprite = TablePicture(pic, SizeOf(i));
        i->SetNativeSize();
    }
    _isDebuff = row && row->Get<bool>("减益");
    if (engine::Image* bg = imgBg.Get())
        bg->sprite = ResourcePicture(_isDebuff ? DEBUFF_FRAME : BUFF_FRAME, SizeOf(bg));
    // A lasting buff shows no number. Otherwise the text that matches the buff or debuff frame is
    // shown and the other is hidden.
    if (round == -1) {
        ShowText(roundTextBuff.Get(), false);
        ShowText(roundTextDebuff.Get(), false);
    } else {
        ShowText(roundTextDebuff.Get(), _isDebuff);
        ShowText(roundTextBuff.Get(), !_isDebuff);
    }
    ResetLayerText();
}

void BuffIcon::SetRound(int round) {
    // The true round is kept for the info page, while the icon shows it clamped to 1 to 5: round 8
    // reads 5 on the icon and 8 in the info title.
    _round = round;
    if (round == -1) return;
    const std::string shown = std::to_string(std::clamp(round, 1, 5));
    if (engine::Text* t = roundTextBuff.Get()) t->text = shown;
    if (engine::Text* t = roundTextDebuff.Get()) t->text = shown;
}

void BuffIcon::ResetLayerText() {
    if (!_buff) return;
    // A single layer shows no number; the text starts at 2.
    if (engine::Text* t = layerText.Get()) t->text = _buff->layer < 2 ? std::string() : std::to_string(_buff->layer);
}

void BuffIcon::ShowInfo() {
    // An icon used as a bare marker has no buff to tell of.
    if (!_buff) return;
    GameContext* ctx = GameContext::inst;
    engine::SceneObject* canvas = ctx ? ctx->canvasBig.Get() : nullptr;
    engine::SceneObject* page = canvas ? canvas->Find(BattleSceneNames::INFO_PAGE) : nullptr;
    if (!page) {
        engine::Log::Error("buff info: the message canvas has no info panel");
        return;
    }
    // The message box, the panel and its page.
    for (engine::SceneObject* o = page; o && o != canvas; o = o->Parent()) o->SetActive(true);

    // Each part of the page is optional: a missing object or component leaves that part unset and
    // the rest is still filled.
    engine::SceneObject* imgObj = page->Find(BattleSceneNames::INFO_IMAGE);
    engine::SceneObject* titleObj = page->Find(BattleSceneNames::INFO_TITLE);
    engine::SceneObject* bodyObj = page->Find(BattleSceneNames::INFO_BODY);
    engine::Image* image = imgObj ? imgObj->GetComponent<engine::Image>() : nullptr;
    engine::Text* title = titleObj ? titleObj->GetComponent<engine::Text>() : nullptr;
    engine::Text* body = bodyObj ? bodyObj->GetComponent<engine::Text>() : nullptr;
    // The picture is taken from the icon itself, so the page shows the same sprite, placeholder or
    // not.
    if (image && img) {
        image->sprite = img->sprite;
        image->SetNativeSize();
    }

    ConfigRead::Row row = RowOf(_buff, bid);
    const std::string name = row ? row->Get<std::string>("name") : std::string();
    const std::string desc = row ? row->Get<std::string>("描述") : std::string();
    std::string titleText = name;
    std::string bodyText = desc;
    if (bid != BuffManager::RUNE_ICON) {
        // Round 3 gives the name followed by "3回合"; a lasting buff, at -1, keeps the bare name.
        if (_round >= 0) titleText = fmt::format("{0}  {1}回合", name, _round);
        if (_buff && _buff->logic) {
            // The effect's own text replaces the table's description, unless it is empty.
            std::string d = _buff->logic->GetDesc(*_buff);
            if (!d.empty()) bodyText = std::move(d);
        }
    } else if (BattleRoot::inst && BattleRoot::inst->type() == BattleType::Challenge) {
        // In a challenge battle the body lists the runes of the stash, name and description on a
        // line each, under the row's title. Without a stash the body is left empty.
        bodyText.clear();
        if (LocalData::stash)
            for (const auto& rune : LocalData::stash->runes) {
                if (!rune) continue;
                bodyText += fmt::format("<color=#E3B516>「{0}」</color>", rune->GetName());
                bodyText += rune->GetDesc();
                bodyText += "\n";
            }
    } else if (LocalData::cache && LocalData::cache->runes && LocalData::cache->runes->cur) {
        // In other battles the current rune replaces both title and body.
        titleText = LocalData::cache->runes->cur->GetName();
        bodyText = LocalData::cache->runes->cur->GetDesc();
    }
    // Without a current rune the rune icon reads as its own row.
    if (title) title->text = titleText;
    if (body) body->text = bodyText;

    if (ctx) vscript::GraphEvents::Raise(ctx->graphCamera.Get(), BattleSceneNames::EVT_BLUR, {vscript::Value(0.1f)});
}

// The new icon is still blank: the caller has to call SetId. A missing battle, preset or panel
// returns null without a log line, since a buff can run with no icon.
BuffIcon* BuffIcon::NewOnPanel(const std::string& owner) {
    BattleRoot* root = BattleRoot::inst;
    RootPreset* preset = root ? root->preset.Get() : nullptr;
    engine::SceneObject* panel = preset ? preset->buffsPanel.Get() : nullptr;
    if (!panel) return nullptr;
    engine::SceneObject* obj = preset->buffTemplate.Instantiate(panel);
    BuffIcon* icon = obj ? obj->GetComponent<BuffIcon>() : nullptr;
    if (!icon) {
        engine::Log::Error(owner + ": the buff icon template '" + preset->buffTemplate.path + "' makes no buff icon");
        // Removes the instance that was already placed on the panel, so a bad template leaves no
        // stray object there.
        if (obj) engine::Scene::Destroy(obj);
        return nullptr;
    }
    obj->SetAsFirstSibling();
    return icon;
}
