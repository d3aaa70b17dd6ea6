/*
 * Fills one cell from a bag entry and handles its taps. SetData keeps the shared entry, reads its
 * row from the monster or item table, shows the single value panel that fits the kind, then writes
 * the attribute line and raises onShown. OnClick clears the new mark and then either passes the
 * cell to the bag screen or, in sale mode, toggles the selection and tells the screen. Widgets
 * that are not set are skipped, so a cell may lack some of them.
 */
#include "screens/cardbag/CardBagCardUI.h"

#include <fmt/format.h>

#include "battle/card/Card.h"
#include "battle/card/CardAttrs.h"
#include "foundation/audio/AudioTool.h"
#include "foundation/context/AssetsMgr.h"
#include "foundation/helpers/SceneObjectHelp.h"
#include "foundation/saves/LocalData.h"
#include "foundation/tables/ConfigRead.h"
#include "platform/engine/Scene.h"
#include "platform/engine/resources/Resources.h"
#include "screens/cardbag/CardBagUI.h"

namespace {

// An unset reference, or one whose object is gone, is ignored.
void SetActive(const engine::ObjectRef& o, bool on) {
    if (engine::SceneObject* obj = o.Get()) obj->SetActive(on);
}

// A bundle sprite at its own size.
void ShowSprite(engine::Image* img, const std::string& path) {
    if (!img) return;
    img->sprite = AssetsMgr::loadAsset<engine::Sprite>(path);
    img->SetNativeSize();
}

}  // namespace

// 2.5 is written as "2.5" and 3 as "3". From ten million on, this format changes to exponent form,
// such as "1e+07".
std::string CardBagCardUI::Number(float v) { return fmt::format("{:.7g}", v); }

// Sets the state and the mark only; the bag screen is not told, so a caller that needs it to know
// must do that itself.
void CardBagCardUI::onSelect(bool value) {
    _onSelect = value;
    SetActive(imgSelect, value);
}

// A panel or role without a text is passed over silently, so callers need not know which texts a
// panel has.
void CardBagCardUI::SetText(const std::string& panel, const std::string& role, const std::string& text) const {
    const auto* table = texts.get(panel);
    if (engine::Text* t = table ? table->Get(role) : nullptr) t->text = text;
}

// Shared by healing and food. More than one round uses "heal_multi", with the word in "descVal"
// and the rounds in "dur"; one round or fewer uses "heal_single", where the word goes into "desc".
void CardBagCardUI::ShowAmount(const std::string& value, int rounds, const char* word) {
    const std::string panel = rounds > 1 ? "heal_multi" : "heal_single";
    ShowPanel(panel);
    SetText(panel, "val", value);
    if (rounds > 1) {
        SetText(panel, "descVal", word);
        SetText(panel, "dur", std::to_string(rounds));
    } else {
        SetText(panel, "desc", word);
    }
}

void CardBagCardUI::SetData(CardDataPtr card) {
    // The pointer is stored even when null, but then the cell keeps showing what it showed before.
    data = std::move(card);
    if (!data) return;
    const bool monster = data->type == CardType::魔物;
    ConfigRead::Row row = ConfigRead::GetEntity(monster ? "魔物表" : "道具表", data->id);

    if (engine::Text* n = numText.Get()) {
        // The badge is the text's parent object, so the text must stay its direct child.
        if (engine::SceneObject* badge = n->Owner()->Parent()) badge->SetActive(true);
        n->text = std::to_string(data->TP);
    }
    if (engine::Image* s = star.Get()) {
        // Without an upgrade the star is hidden and no sprite is loaded; otherwise the level is
        // put into the icon's path.
        SceneObjectHelp::SetUIActive(s->Owner(), data->upgrade > 0);
        if (data->upgrade > 0)
            s->sprite = engine::Resources::Load<engine::Sprite>(fmt::format(fmt::runtime(Card::STAR_ICON), data->upgrade));
    }
    // With no table row, only the cost and the stars have been updated; the attribute line is not
    // rewritten and onShown is not raised.
    if (!row) return;

    SetActive(isNew, data->isNew);
    if (engine::Image* img = imgs.Get("img")) {
        ShowSprite(img, "Images/Cards/" + row->Get<std::string>("图片"));
        img->material = nullptr;
    }
    engine::Image* mode = imgs.Get("mode");
    if (!monster) {
        ConfigRead::Row kind = ConfigRead::GetEntity("道具类型表", "ID", row->Get<MiniCardType>("小类型"));
        if (mode) {
            if (kind) ShowSprite(mode, "Images/TypeIcons/" + kind->Get<std::string>("单色大图"));
            else mode->sprite = nullptr;
        }
        switch (data->type) {
            case CardType::陷阱: ShowPanel("trap"); break;
            case CardType::道具:
            case CardType::特效:
                ShowPanel("item");
                SetText("item", "desc", row->Get<std::string>("牌面描述"));
                break;
            case CardType::盾牌:
                ShowPanel("shield");
                SetText("shield", "val", Number(data->def));
                SetText("shield", "dur", Number(data->dur));
                break;
            case CardType::武器:
                ShowPanel("weapon");
                SetText("weapon", "val", Number(data->damage));
                SetText("weapon", "dur", Number(data->dur));
                break;
            case CardType::治疗: {
                // A positive healP takes precedence over heal. x is the amount and y the rounds.
                // An amount below 1 is a share and shown as a percentage: (0.15, 3) gives "15%"
                // over 3 rounds on "heal_multi", while (5, 1) gives a plain "5" on "heal_single".
                Vec2 h = data->healP.x > 0 ? data->healP : data->heal;
                std::string value = h.x < 1 ? fmt::format("{0}<size=35>%</size>", Number(h.x * 100)) : Number(h.x);
                ShowAmount(value, static_cast<int>(h.y), "恢复");
                break;
            }
            case CardType::食物: ShowAmount(Number(data->power.x), static_cast<int>(data->power.y), "体力"); break;
            default: break;
        }
    } else {
        if (mode) {
            mode->Owner()->SetActive(true);
            ConfigRead::Row kind = ConfigRead::GetEntity("魔物类型表", "ID", row->Get<MonsterType>("类型"));
            if (kind) ShowSprite(mode, "Images/TypeIcons/" + kind->Get<std::string>("单色大图"));
            else mode->sprite = nullptr;
        }
        // Elite monsters have a panel of their own, the only one of the two that gets a hit point
        // text.
        const bool elite = row->Get<bool>("精英");
        const std::string panel = elite ? "monster_elite" : "monster";
        ShowPanel(panel);
        SetText(panel, "val", Number(data->damage));
        if (elite) SetText(panel, "hp", Number(data->hp));
    }
    ResetAttrs();
    // Raised last, so listeners find the cell completely filled.
    onShown.Invoke();
}

// Can be called alone to rewrite the line from the current entry. At most one of the two
// backgrounds is on, and an empty line turns both off.
void CardBagCardUI::ResetAttrs() {
    if (!data) return;
    const bool monster = data->type == CardType::魔物;
    std::string line = monster ? CardAttrs::MonsterLine(*data, &Number) : CardAttrs::ItemLine(*data, &Number);
    if (engine::Text* t = textAttr.Get()) t->text = line;
    SetActive(attrBgItem, !line.empty() && !monster);
    SetActive(attrBgMons, !line.empty() && monster);
}

// Switches only panels whose state differs, so the one already showing is left alone. A name that
// is not in the table hides them all.
void CardBagCardUI::ShowPanel(const std::string& name) {
    for (const auto& [key, ref] : panels)
        if (engine::SceneObject* p = ref.Get(); p && p->ActiveSelf() != (key == name)) p->SetActive(key == name);
}

void CardBagCardUI::OnClick() {
    if (data && data->isNew) {
        // The entry belongs to the bag, so the change is saved at once. Later taps find the mark
        // cleared and do not save again.
        data->isNew = false;
        SetActive(isNew, false);
        LocalData::SaveCache();
    }
    CardBagUI* bag = bagUI.Get();
    if (!saleMode) {
        if (bag) bag->OnCardClick(this);
        return;
    }
    // Toggled before the test below, so an unset flag there means this tap has just deselected the
    // card. Only that case plays a sound here.
    onSelect(!_onSelect);
    if (!_onSelect) {
        // Looked up on the first deselection and kept; the search is repeated only while the
        // handle is empty.
        if (!_audioTool)
            if (engine::SceneObject* sound = engine::Scene::FindByName("SoundSystem", true))
                _audioTool = sound->GetComponent<AudioTool>();
        if (AudioTool* tool = _audioTool.Get()) tool->PlayByEvt("Bag_Card_cancel");
    }
    // Comes after the toggle, so the screen sees the new selection state.
    if (bag) bag->OnPickRmCard();
}
