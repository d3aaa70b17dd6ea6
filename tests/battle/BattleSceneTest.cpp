// The battle screen of the game scene: the controller exists from the start
// with its screen hidden, every reference of the preset, the controller and
// the card slots is set, and the templates, panels and tweens the battle finds
// by name are there.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "BattleFixture.h"
#include "battle/buffs/BuffIcon.h"
#include "battle/buffs/BuffManager.h"
#include "battle/display/BattleGUIHelper.h"
#include "battle/preset/BattleNoticeUI.h"
#include "battle/preset/EquipsUnloadUI.h"
#include "battle/preset/HurtHp.h"
#include "battle/control/BattleSceneNames.h"
#include "battle/skills/SkillBtn.h"
#include "battle/skills/SkillDescUI.h"
#include "foundation/audio/AudioTool.h"
#include "foundation/context/GameContext.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Templates.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/geometry/Body2D.h"
#include "platform/tween/TweenAnim.h"
#include "scene/SceneNames.h"

using engine::SceneObject;
using engine::TweenAnim;

namespace {

using Refs = std::vector<std::pair<std::string, bool>>;

// Takes names paired with results the caller has already worked out. Using EXPECT lets one run
// report every unset reference by owner and name instead of stopping at the first.
void ExpectAllSet(const Refs& refs, const std::string& owner) {
    for (const auto& [name, set] : refs) EXPECT_TRUE(set) << owner << "." << name << " is not set";
}

// A null object counts as having no tween, so callers can pass an unchecked reference or lookup
// and get a failed check instead of a crash.
bool HasTween(SceneObject* obj, const char* id) { return obj && TweenAnim::Find(obj, id); }

// Needs both a path in the reference and a template registered under that path. Nothing is built,
// so a reference to a missing template is caught without touching the scene.
bool Template(const engine::TemplateRef& t) { return t.IsSet() && engine::Templates::Has(t.path); }

class BattleScene : public battletest::BattleFixture {};

// The controller sits on the outer battle object, which stays active, while the view below it
// starts switched off. The test checks both halves, then shows the view and looks at a card slot
// to see that activation reaches down to it.
TEST_F(BattleScene, TheControllerExistsFromTheStartWithItsScreenHidden) {
    SceneObject* battle = Root().Owner();
    EXPECT_EQ(battle->Path(), std::string(SceneNames::CANVAS_SMALL) + "/" + SceneNames::BATTLE_SCREEN);
    EXPECT_TRUE(battle->ActiveInHierarchy());
    SceneObject* screen = battle->Find(SceneNames::BATTLE_VIEW);
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->ActiveSelf());
    ShowScreen();
    EXPECT_TRUE(screen->ActiveInHierarchy());
    EXPECT_TRUE(Slot(0).Owner()->ActiveInHierarchy());
}

TEST_F(BattleScene, TheControllersReferencesAreSet) {
    BattleRoot& r = Root();
    // The size is asserted first because the loop indexes with [], which does not check its range.
    ASSERT_EQ(r.cards.size(), static_cast<size_t>(BattleRoot::SLOTS));
    for (int i = 0; i < BattleRoot::SLOTS; ++i) {
        ASSERT_TRUE(r.cards[static_cast<size_t>(i)]) << "slot " << i;
        // Ties each index to its scene object: cards[4] must be the object named card_4, so slots
        // wired in the wrong order fail even though none is null.
        EXPECT_EQ(r.cards[static_cast<size_t>(i)]->Owner()->Name(), "card_" + std::to_string(i));
    }
    EXPECT_TRUE(r.preset);
    EXPECT_TRUE(r.audioTool);
    // Fatal on purpose, since the next line dereferences the reference.
    ASSERT_TRUE(r.battleNoticeUI);
    BattleNoticeUI& n = *r.battleNoticeUI.Get();
    ExpectAllSet({{"title", bool(n.title)}, {"desc", bool(n.desc)}, {"panel", bool(n.panel)}}, "battleNoticeUI");
    EXPECT_TRUE(HasTween(n.panel.Get(), "move"));
}

// Collects the whole preset into one list of named results. Plain references are only tested for
// being set, templates must also be registered, and objects the battle animates must carry the
// tween named beside them. A new field of the preset is covered only once it is added to this
// list.
TEST_F(BattleScene, EveryReferenceOfThePresetIsSet) {
    RootPreset& p = Preset();
    ExpectAllSet({{"playerHp", bool(p.playerHp)},
                  {"crystalText", bool(p.crystalText)},
                  {"playerAtk", bool(p.playerAtk)},
                  {"playerDef", bool(p.playerDef)},
                  {"jumpBtnText", bool(p.jumpBtnText)},
                  {"jumpDescText", bool(p.jumpDescText)},
                  {"jumpBtn", bool(p.jumpBtn)},
                  {"roundBar", bool(p.roundBar)},
                  {"winLoseGraphAnim", bool(p.winLoseGraphAnim)},
                  {"quitBattleBtn", bool(p.quitBattleBtn)},
                  {"hurtEffect", Template(p.hurtEffect)},
                  {"hurtAnimWithoutCard", HasTween(p.hurtAnimWithoutCard.Get(), "effect_on")},
                  {"healAnimWithoutCard", bool(p.healAnimWithoutCard)},
                  {"wormHurtEffect", bool(p.wormHurtEffect)},
                  {"weaponAnim", HasTween(p.weaponAnim.Get(), "equip")},
                  {"shieldAnim", HasTween(p.shieldAnim.Get(), "equip")},
                  {"keyAnim", HasTween(p.keyAnim.Get(), "equip")},
                  {"hittedAnimGo", HasTween(p.hittedAnimGo.Get(), "hurt")},
                  {"buffsPanel", bool(p.buffsPanel)},
                  {"graphEffectGo", bool(p.graphEffectGo)},
                  {"roundLimitText", bool(p.roundLimitText)},
                  {"itemCardBg", p.itemCardBg != nullptr},
                  {"monsterCardBg", p.monsterCardBg != nullptr},
                  {"wormCardBg", p.wormCardBg != nullptr},
                  {"hpPercent", bool(p.hpPercent)},
                  {"hpPercentImg", bool(p.hpPercentImg)},
                  {"buffTemplate", Template(p.buffTemplate)},
                  {"jumpText", bool(p.jumpText)},
                  {"critHurtPrototype", Template(p.critHurtPrototype)},
                  {"skillHurtPrototype", Template(p.skillHurtPrototype)},
                  {"blackDot", HasTween(p.blackDot.Get(), "out")},
                  {"MP", bool(p.MP)},
                  {"poisoning", bool(p.poisoning)},
                  {"keys", bool(p.keys)},
                  {"keyParent", bool(p.keyParent)},
                  {"graphMusic", bool(p.graphMusic)}},
                 "preset");
    // Only the sign is fixed here, so the two amounts can be tuned without changing the test.
    EXPECT_GT(p.jumpTimesRoundAdd, 0);
    EXPECT_GT(p.jumpTimesCost, 0);

    // Exactly five buttons are expected, and each is checked for null before its own references
    // are read. The index goes into the owner's name, so a failure reads like
    // skillBtns[2].costText.
    ASSERT_EQ(p.skillBtns.size(), 5u);
    for (size_t i = 0; i < p.skillBtns.size(); ++i) {
        SkillBtn* b = p.skillBtns[i].Get();
        ASSERT_NE(b, nullptr) << "skill button " << i;
        ExpectAllSet({{"costGo", bool(b->costGo)},
                      {"textPassive", bool(b->textPassive)},
                      {"costImg", bool(b->costImg)},
                      {"costText", bool(b->costText)},
                      {"nameText", bool(b->nameText)}},
                     "skillBtns[" + std::to_string(i) + "]");
    }
}

// Repeats the same checks for each slot and puts the slot's name in every message, because one
// slot can be wired wrongly while the others are right.
TEST_F(BattleScene, EveryCardSlotHasItsFacesAndTweens) {
    for (int i = 0; i < BattleRoot::SLOTS; ++i) {
        Card& c = Slot(i);
        const std::string who = "card_" + std::to_string(i);
        // The cardMr entry tests the reference before it reads the material count, so an unset one
        // is reported and not dereferenced. The count must be exactly 2. The three tweens are
        // looked up on the slot's own object, not on a child.
        ExpectAllSet({{"waitForPickArrow", bool(c.waitForPickArrow)},
                      {"star", bool(c.star)},
                      {"waitForPickOutline", bool(c.waitForPickOutline)},
                      {"hurtEffectParent", bool(c.hurtEffectParent)},
                      {"atkChangeTemplate", Template(c.atkChangeTemplate)},
                      {"hpChangeTemplate", Template(c.hpChangeTemplate)},
                      {"textAttr", bool(c.textAttr)},
                      {"attrBgItem", bool(c.attrBgItem)},
                      {"attrBgMons", bool(c.attrBgMons)},
                      {"fog", bool(c.fog)},
                      {"textTemplate", Template(c.textTemplate)},
                      {"lockFeatImg", bool(c.lockFeatImg)},
                      {"featNew", bool(c.featNew)},
                      {"spMaterial", c.spMaterial != nullptr},
                      {"cardMr", c.cardMr && c.cardMr->materials.size() == 2},
                      {"tween hurt", HasTween(c.Owner(), "hurt")},
                      {"tween hurt_crit", HasTween(c.Owner(), "hurt_crit")},
                      {"tween shanbi", HasTween(c.Owner(), "shanbi")}},
                     who);
        // Each row names a face and the texts it must hold: monster needs only val, while
        // monster_elite needs val and hp. The face name is the key into both c.panels and c.texts,
        // so a face has to be entered under the same spelling in both.
        const std::vector<std::pair<std::string, std::vector<std::string>>> faces = {
            {"box", {"cost"}},
            {"monster", {"val"}},
            {"monster_elite", {"val", "hp"}},
            {"trap", {"desc"}},
            {"shield", {"val", "dur"}},
            {"weapon", {"val", "dur", "descDur"}},
            {"heal_single", {"val", "desc"}},
            {"heal_multi", {"val", "descVal", "dur"}},
            {"item", {"desc"}}};
        for (const auto& [panel, keys] : faces) {
            EXPECT_TRUE(c.panels.Get(panel)) << who << " panel " << panel;
            // The lookup yields a null pointer for an unknown face, so it is asserted before the
            // text keys are read through it.
            const auto* texts = c.texts.get(panel);
            ASSERT_NE(texts, nullptr) << who << " texts of " << panel;
            for (const auto& k : keys) EXPECT_TRUE(texts->Get(k)) << who << " " << panel << "." << k;
        }
        for (const char* img : {"img", "img_addit", "mode"}) EXPECT_TRUE(c.imgs.Get(img)) << who << " " << img;
    }
}

// Builds real instances, because a registered path says nothing about the contents. Each is then
// searched for the components and child names it has to offer.
TEST_F(BattleScene, TheTemplatesTheBattleNamesBuildWhatItFinds) {
    // Instances go under the controller's own object, which is active even though the battle view
    // is still hidden.
    SceneObject* under = Root().Owner();

    SceneObject* hurt = Preset().hurtEffect.Instantiate(under);
    ASSERT_NE(hurt, nullptr);
    EXPECT_NE(hurt->GetComponent<engine::Body2D>(), nullptr);
    auto* groups = hurt->GetComponent<HurtHp>();
    ASSERT_NE(groups, nullptr);
    // Every group the helper names must be present with both a panel and a label. The group's name
    // is printed, so a missing one is known at once.
    for (const std::string& g : {BattleGUIHelper::PLAYER, BattleGUIHelper::MONSTER, BattleGUIHelper::HP,
                                 BattleGUIHelper::POWER, BattleGUIHelper::KEY, BattleGUIHelper::WEAPON,
                                 BattleGUIHelper::SHIELD}) {
        const HurtHp::Comps* c = groups->groups.get(g);
        ASSERT_NE(c, nullptr) << g;
        EXPECT_TRUE(c->panel && c->label) << g;
    }

    SceneObject* crit = Preset().critHurtPrototype.Instantiate(under);
    ASSERT_NE(crit, nullptr);
    EXPECT_NE(crit->Find("txt_atk"), nullptr);

    SceneObject* icon = Preset().buffTemplate.Instantiate(under);
    ASSERT_NE(icon, nullptr);
    auto* bi = icon->GetComponent<BuffIcon>();
    ASSERT_NE(bi, nullptr);
    // Joined into one check, so a failure tells that some reference of the icon is unset but not
    // which one.
    EXPECT_TRUE(bi->imgBg && bi->img && bi->roundTextBuff && bi->roundTextDebuff && bi->layerText);
    EXPECT_NE(icon->Find(BuffIcon::STACK_PANEL), nullptr);

    ASSERT_NE(engine::Templates::Instantiate("Prefabs/obj_moli", under), nullptr);
    // Builds a second copy and searches it directly; the assert above has already stopped the test
    // if the template cannot be built.
    EXPECT_NE(engine::Templates::Instantiate("Prefabs/obj_moli", under)->Find("txt_ml"), nullptr);
    EXPECT_NE(engine::Templates::Instantiate(BattleGUIHelper::MISS_TEMPLATE, under), nullptr);
    // Building is not enough for these: each root must also carry Card::VFX_TAG, so an effect
    // added without the tag fails here under its own path.
    for (const char* vfx : {"Material/vfx_fog", "Material/vfx_crit", "Material/vfx_gun", "Material/vfx_gun2",
                            "Material/vfx_mabi", "Material/vfx_bit", "Material/vfx_ice"}) {
        SceneObject* o = engine::Templates::Instantiate(vfx, under);
        ASSERT_NE(o, nullptr) << vfx;
        EXPECT_TRUE(o->CompareTag(Card::VFX_TAG)) << vfx;
    }
    // The frozen state's effect, by the asset name the card uses.
    auto iceAsset = engine::Resources::Load<engine::TemplateAsset>("Skill_fx/role_0_effect_2.prefab");
    // Goes through the resource loader by asset name, a different route from the template paths
    // above, so the asset is asserted before anything is built from it.
    ASSERT_NE(iceAsset, nullptr);
    SceneObject* ice = iceAsset->Instantiate(under);
    ASSERT_NE(ice, nullptr);
    EXPECT_TRUE(HasTween(ice, "out"));
}

// Looks from the big canvas, taken from the game context, for panels that lie outside the battle
// screen. Panels that start hidden are still expected to be found, so a null result means a wrong
// name or place and not an inactive object.
TEST_F(BattleScene, ThePanelsOnTheBigCanvasAreThere) {
    SceneObject* big = GameContext::inst->canvasBig.Get();
    ASSERT_NE(big, nullptr);

    SceneObject* desc = big->Find(SkillDescUI::PANEL);
    ASSERT_NE(desc, nullptr);
    // The panel's own flag must be off, whatever the state of the canvas above it.
    EXPECT_FALSE(desc->ActiveSelf());
    auto* ui = desc->GetComponent<SkillDescUI>();
    ASSERT_NE(ui, nullptr);
    EXPECT_TRUE(ui->sname && ui->costText && ui->desc && ui->talentParent && Template(ui->talentPrototype));

    SceneObject* page = big->Find(BattleSceneNames::INFO_PAGE);
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(big->Find(BattleSceneNames::INFO_PANEL)->ActiveSelf());
    // The three parts are looked up from the page, so their names are paths relative to it and not
    // to the canvas.
    for (const char* child : {BattleSceneNames::INFO_IMAGE, BattleSceneNames::INFO_TITLE, BattleSceneNames::INFO_BODY})
        EXPECT_NE(page->Find(child), nullptr) << child;

    // Runs the same checks for both effects, each given as its object, first image and second
    // image. The first image must carry the effect_off tween, while the second only has to exist.
    for (const auto& [effect, image, image2] :
         {std::tuple{BuffManager::INVINCIBLE_EFFECT, BuffManager::INVINCIBLE_IMAGE, BuffManager::INVINCIBLE_IMAGE2},
          std::tuple{BuffManager::VIOLENT_EFFECT, BuffManager::VIOLENT_IMAGE, BuffManager::VIOLENT_IMAGE2}}) {
        SceneObject* e = big->Find(effect);
        ASSERT_NE(e, nullptr) << effect;
        // If the image itself is missing, Find gives null and HasTween turns that into a failed
        // check.
        EXPECT_TRUE(HasTween(e->Find(image), "effect_off")) << effect;
        EXPECT_NE(e->Find(image2), nullptr) << effect;
    }

    // This panel is looked up below the battle object and not on the big canvas, so its path
    // starts at the screen.
    SceneObject* equips = Root().Owner()->Find("screen/panel_equips");
    ASSERT_NE(equips, nullptr);
    auto* eu = equips->GetComponent<EquipsUnloadUI>();
    ASSERT_NE(eu, nullptr);
    EXPECT_TRUE(eu->weaponEmpty && eu->shieldEmpty && eu->weaponImg && eu->shieldImg && eu->weaponDelBtn &&
                eu->shieldDelBtn && eu->weaponText && eu->shieldText);
}

}  // namespace
