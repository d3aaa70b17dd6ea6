// The board card: loading a slot, input (tap, ranged auto-fire, chests opened
// by key), the hit pipeline with its hooks in their fixed order, chest
// opening and the card's states.
#include "battle/card/Card.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "battle/buffs/BuffManager.h"
#include "battle/card/MonFeatCreator.h"
#include "battle/display/BattleGUIHelper.h"
#include "battle/entry/BattleCons.h"
#include "battle/player/Player.h"
#include "battle/preset/RootPreset.h"
#include "battle/control/BattleRoot.h"
#include "foundation/audio/AudioTool.h"
#include "foundation/context/AssetsMgr.h"
#include "foundation/helpers/G.h"
#include "foundation/notices/MsgBox.h"
#include "foundation/saves/LocalData.h"
#include "platform/engine/Log.h"
#include "platform/engine/input/EventSystem.h"
#include "platform/engine/resources/Resources.h"
#include "platform/tween/Tween.h"

namespace {

constexpr float HOLD_SECONDS = 0.3f;  // a press this long on a monster starts auto-fire
constexpr float SHOT_SECONDS = 0.1f;

// AddState gives a spawned effect object this name and RemoveStateDisplay searches for it, so both
// must go through this function. A second state with an effect needs its own case, or it would
// share the fallback name "State".
const char* StateName(CardState s) {
    switch (s) {
        case CardState::Frozen: return "Frozen";
    }
    return "State";
}

void ShowSprite(engine::Image* img, const std::string& path) {
    if (!img) return;
    img->sprite = AssetsMgr::SpriteOrNamed(path);
    img->SetNativeSize();
}

// A number as a card face shows it: whole numbers without decimals.
std::string Figure(float v) {
    // Two decimals first, then the trailing zeros and a bare point go: 2.50 becomes "2.5", and
    // 3.00 becomes "3." and then "3".
    std::string s = fmt::format("{:.2f}", v);
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    return s;
}

// An empty or dead reference is skipped, so callers need not check that a card has the part.
void SetActive(const engine::ObjectRef& o, bool on) {
    if (engine::SceneObject* obj = o.Get()) obj->SetActive(on);
}

bool Shows(const engine::ObjectRef& o) {
    engine::SceneObject* obj = o.Get();
    return obj && obj->ActiveSelf();
}

// A chest type without an entry costs 0 keys.
int BoxCost(BoxType t) {
    const int* c = BattleCons::BoxCosts().get(t);
    return c ? *c : 0;
}

void PlaySound(BattleRoot* r, std::string_view evt) {
    if (r)
        if (AudioTool* a = r->audioTool.Get()) a->PlayByEvt(evt);
}

}  // namespace

// Nested in Card so that these helpers can reach its private members while their bodies stay in
// this source file.
struct Card::HitSteps {
    // A card with no root of its own falls back to the running battle, which can still be null;
    // callers check the result.
    static BattleRoot* Root(const Card& c) { return c.root ? c.root.Get() : BattleRoot::inst; }
    static Player* Fighter(const Card& c) {
        BattleRoot* r = Root(c);
        return r ? r->player.get() : nullptr;
    }

    // A panel or text the card lacks is skipped without notice.
    static void SetText(Card& c, const std::string& panel, const std::string& key, const std::string& text) {
        if (auto* table = c.texts.get(panel))
            if (engine::Text* t = table->Get(key)) t->text = text;
    }

    // The pointer lies on an interface element other than the card itself
    // (one of its own buttons, or something above the board).
    static bool OverOtherUI(const Card& c, const engine::PointerEventData& e) {
        engine::SceneObject* top = engine::EventSystem::RaycastTop(e.position);
        return top && top != c.Owner();
    }

    // A weaponId of 0 means no weapon is held, whatever weaponType still says.
    static bool Ranged(const Player* p) { return p && p->weaponId != 0 && p->weaponType == MiniCardType::远程武器; }

    static bool OpensByKey(const Card& c, const Player* p) {
        return c.boxType != BoxType::None && p && p->keys >= BoxCost(c.boxType);
    }

    // The guards every entry of a hit shares: battle over, card spent, an
    // escape, the player dead, the card flipping.
    static bool Refused(const Card& c) {
        // A missing battle or player also refuses, which is why the entry points can use both
        // without a null check once this has returned false.
        BattleRoot* r = Root(c);
        Player* p = Fighter(c);
        return !r || !p || r->over || c.cardType == CardType::Used || r->onJump || p->state == PlayerState::Killed ||
               c.onTurn;
    }

    // Tap entries also refuse while taps are blocked and when the battle
    // refuses another card.
    static bool TapRefused(const Card& c) {
        BattleRoot* r = Root(c);
        // Refused must stay first: it returns true for a null battle, and the short circuit then
        // keeps r from being dereferenced.
        return Refused(c) || r->blockClick || !r->CheckUseCard();
    }

    // The runes that see hits on board cards: the run's rune in a dungeon
    // battle, every stash rune in a challenge, none in practice.
    template <class F>
    static void ForEachRune(BattleRoot* r, F&& f) {
        if (!r) return;
        switch (r->type()) {
            case BattleType::Practice: return;
            case BattleType::Dungeon:
                if (IRune* cur = LocalData::cache->runes->cur.get()) f(*cur);
                return;
            case BattleType::Challenge:
                for (const auto& rune : LocalData::stash->runes)
                    if (rune) f(*rune);
                return;
        }
    }

    static void RestartHurt(Card& c, bool crit) {
        // Running tweens are killed first so that a new hit does not play on top of the last one.
        // A plain hit uses the tween cached by OnStart and looks it up by name when there is none.
        engine::Tweens::Kill(c.Owner());
        if (crit) engine::TweenAnim::Restart(c.Owner(), "hurt_crit");
        else if (engine::TweenAnim* t = c._hurtAnim.Get()) t->Restart();
        else engine::TweenAnim::Restart(c.Owner(), "hurt");
    }

    static void RemoveStateDisplay(Card& c, CardState s) {
        // The state's effect object is not destroyed here; its "out" tween is started instead. A
        // state without an effect object does nothing.
        if (engine::SceneObject* fx = c.Owner()->Find(StateName(s))) engine::TweenAnim::Restart(fx, "out");
    }

    // Reset calls this after setting hp, zeroing the additions and putting up the picture; the
    // totals and the elite material below read those.
    static void LoadMonster(Card& c, ConfigRead::Row row) {
        BattleRoot* r = Root(c);
        RootPreset* preset = r ? r->preset.Get() : nullptr;
        // Without a battle the features count as switched on, the same default Reset uses when it
        // creates the feat.
        bool feats = !r || r->mFeatSwitch;
        engine::Image* mode = c.imgs.Get("mode");
        if (mode) mode->Owner()->SetActive(feats);
        c.mt = row->Get<MonsterType>("类型");
        // The type must be read from the row before this, since the lock shows whether that very
        // type is forbidden.
        SetActive(c.lockFeatImg, r && r->buffMgr.IsForbid(c.mt));
        c._modeConf = ConfigRead::GetEntity("魔物类型表", "ID", c.mt);
        if (c._modeConf) ShowSprite(mode, "Images/TypeIcons/" + c._modeConf->Get<std::string>("单色大图"));
        if (preset) {
            // A row marked as poisonous gets the worm back even with features off, while the worm
            // type gets it only with them on.
            bool worm = (feats && c.mt == MonsterType::虫种) || row->Get<bool>("毒性");
            SetBack(c, worm ? preset->wormCardBg : preset->monsterCardBg);
        }
        c.cardType = CardType::魔物;
        // The base damage comes from cardData, not from the table row; a card without cardData
        // deals 0.
        c.damage = c.cardData ? c.cardData->damage : 0;
        const std::string total = std::to_string(c.damage + c.damageAddit);
        if (c.mt == MonsterType::宝箱种) {
            const BoxType* box = BattleCons::BoxIds().get(c.cardId);
            c.boxType = box ? *box : BoxType::None;
            c.ShowPanel("box");
            // A chest shows its type icon even when the feature switch has just hidden it.
            if (mode) mode->Owner()->SetActive(true);
            SetText(c, "box", "cost", "x" + std::to_string(BoxCost(c.boxType)));
            c.ResetBoxCostColor();
        } else if (c.mt == MonsterType::陷阱种) {
            c.ShowPanel("monster");
            SetText(c, "monster", "val", total);
        } else {
            c.ShowPanel("monster_elite");
            SetText(c, "monster_elite", "val", total);
            SetText(c, "monster_elite", "hp", std::to_string(c.hp + c.hpAddit));
        }
        // An elite gets its own clone of the material, because setting the texture on the shared
        // one would put this picture on every card using it. The sprite must already be loaded.
        if (c.cardData && c.cardData->elite && c.spMaterial)
            if (engine::Image* img = c.imgs.Get("img")) {
                auto m = c.spMaterial->Clone();
                m->SetTexture("_SourceNewTex_1", img->sprite);
                img->material = std::move(m);
            }
    }

    static void LoadItem(Card& c, ConfigRead::Row row) {
        BattleRoot* r = Root(c);
        RootPreset* preset = r ? r->preset.Get() : nullptr;
        SetActive(c.lockFeatImg, false);
        engine::Image* mode = c.imgs.Get("mode");
        if (mode) mode->Owner()->SetActive(true);
        // Clears the type left by a monster that held this slot before, since the hit pipeline
        // tests mt.
        c.mt = MonsterType::None;
        c.cardType = row->Get<CardType>("类型");
        auto mini = row->Get<MiniCardType>("小类型");
        c._modeConf = ConfigRead::GetEntity("道具类型表", "ID", mini);
        if (c._modeConf) ShowSprite(mode, "Images/TypeIcons/" + c._modeConf->Get<std::string>("单色大图"));
        if (preset) SetBack(c, c.cardType == CardType::陷阱 ? preset->monsterCardBg : preset->itemCardBg);
        const CardData* d = c.cardData.get();
        switch (c.cardType) {
            case CardType::陷阱: c.ShowPanel("trap"); break;
            case CardType::盾牌:
                c.ShowPanel("shield");
                SetText(c, "shield", "val", std::to_string(d ? d->def : 0));
                SetText(c, "shield", "dur", std::to_string(d ? d->dur : 0));
                break;
            case CardType::武器: {
                c.ShowPanel("weapon");
                SetText(c, "weapon", "val", std::to_string(d ? d->damage : 0));
                SetText(c, "weapon", "dur", std::to_string(d ? d->dur : 0));
                std::string label = "耐久";
                if (mini == MiniCardType::远程武器) label = G::Content(38);
                else if (mini == MiniCardType::法杖) label = G::Content(39);
                SetText(c, "weapon", "descDur", label);
                break;
            }
            case CardType::治疗: {
                // healP wins over heal when its x is above 0. In both, x is the amount and y the
                // number of rounds.
                Vec2 h = d ? (d->healP.x > 0 ? d->healP : d->heal) : Vec2{};
                // An amount below 1 is a share and shows as a percentage: 0.25 gives "25" with a
                // small percent sign, while 30 shows as "30".
                std::string figure = h.x < 1 ? fmt::format("{0}<size=35>%</size>", Figure(h.x * 100)) : Figure(h.x);
                FillAmount(c, figure, static_cast<int>(h.y), "恢复");
                break;
            }
            case CardType::食物: {
                Vec2 pw = d ? d->power : Vec2{};
                FillAmount(c, Figure(pw.x), static_cast<int>(pw.y), "体力");
                break;
            }
            case CardType::道具:
            case CardType::特效:
                c.ShowPanel("item");
                SetText(c, "item", "desc", row->Get<std::string>("牌面描述"));
                break;
            default: break;
        }
    }

    // Heals and food: one panel for an amount at once, another for rounds.
    static void FillAmount(Card& c, const std::string& figure, int rounds, const std::string& word) {
        // A count of 0 or 1 means the amount is given at once, so only 2 rounds or more use the
        // panel with a duration.
        if (rounds > 1) {
            c.ShowPanel("heal_multi");
            SetText(c, "heal_multi", "val", figure);
            SetText(c, "heal_multi", "descVal", word);
            SetText(c, "heal_multi", "dur", std::to_string(rounds));
        } else {
            c.ShowPanel("heal_single");
            SetText(c, "heal_single", "val", figure);
            SetText(c, "heal_single", "desc", word);
        }
    }

    static void SetBack(Card& c, const std::shared_ptr<engine::Sprite>& back) {
        engine::Renderer* mr = c.cardMr.Get();
        // The back is the second material of the card's renderer; a renderer with fewer materials
        // keeps its look.
        if (mr && mr->materials.size() > 1 && mr->materials[1]) mr->materials[1]->SetTexture("_MainTex", back);
    }

    // Opens a chest the player holds the keys for (its use goes to the battle).
    static void OpenByKey(Card& c, BattleRoot* r) {
        if (Shows(c.fog)) {
            SetActive(c.fog, false);
            c.fogOut = engine::ObjectRef(c.AddCardVfx("Material/vfx_fog"));
        }
        // hp must be 0 before the hurt animation ends, because OnHurtAnimEnd takes the chest
        // opening path only then. The keys are not taken here but in OpenBox at that point.
        c.hp = 0;
        RestartHurt(c, false);
        PlaySound(r, "Open_Box_1");
        c.onAnim = true;
        // Marking the card as used makes Refused turn away further hits while the animation runs.
        c.cardType = CardType::Used;
        r->PushToGrave(&c);
        // cardType is already Used, so the kind is passed by hand. The use counts as a safe hit,
        // without a dodge and with 0 damage.
        r->UseCard(&c, CardType::魔物, true, false, 0);
    }
};

// States missing from this map are still tracked in the set but show no effect.
const std::map<CardState, std::string>& Card::VFX_PATHS() {
    static const std::map<CardState, std::string> paths{{CardState::Frozen, "Skill_fx/role_0_effect_2.prefab"}};
    return paths;
}

// Loads a table entry into this slot, which may have held another card. Shared fields are cleared
// first, then LoadMonster or LoadItem fills in the kind's own, and the feat comes last because it
// is created from the finished card. cardData must be set beforehand, as upgrade, damage, defence
// and the healing figures are read from it.
void Card::Reset(int id, bool isMonster, int hpValue, bool jumpFeat) {
    SetActive(waitForPickOutline, false);
    debuffed = false;
    cardId = id;
    damage = damageAddit = hpAddit = 0;
    SetActive(fog, false);
    boxOpened = false;
    int upgrade = cardData ? cardData->upgrade : 0;
    if (engine::Image* s = star.Get()) {
        s->Owner()->SetActive(upgrade > 0);
        if (upgrade > 0) s->sprite = AssetsMgr::SpriteOrNamed(fmt::format(fmt::runtime(STAR_ICON), upgrade));
    }
    isMon = isMonster;

    ConfigRead::Row row = ConfigRead::GetEntity(isMonster ? "魔物表" : "道具表", id);
    // An id without a row stops here: the flags and additions are already cleared, but hp, config,
    // picture, cardType and feat stay as they were.
    if (!row) return;

    hp = hpValue;
    config = row;
    const std::string picture = "Images/Cards/" + row->Get<std::string>("图片");
    ShowSprite(imgs.Get("img"), picture);
    ShowSprite(imgs.Get("img_addit"), picture);
    ResetAtkNum(false);
    // Drops the material clone of an earlier elite; LoadMonster puts on a new one if this card is
    // elite too.
    if (engine::Image* img = imgs.Get("img")) img->material = nullptr;
    boxType = BoxType::None;

    if (isMonster) HitSteps::LoadMonster(*this, row);
    else HitSteps::LoadItem(*this, row);

    ResetAttrs();

    // With jumpFeat the card keeps the feat it has and BeforeTurn is not called.
    if (!jumpFeat) {
        BattleRoot* r = HitSteps::Root(*this);
        // With features off a null object stands in, so the card still has a feat whose hooks can
        // be called.
        feat = (!r || r->mFeatSwitch) ? MonFeatCreator::Create(*this) : std::make_shared<NullMonFeat>();
        feat->BeforeTurn(this);
    }
}

// --- Input ---

void Card::OnPointerDown(engine::PointerEventData& e) {
    // The counters of a press are cleared before the guards, so a refused press also leaves none
    // of the last burst behind.
    _shot = false;
    _totalDamge = 0;
    _shotTimes = 0;
    BattleRoot* r = HitSteps::Root(*this);
    if (!r || HitSteps::OverOtherUI(*this, e) || r->guiBlock) return;
    // OnPointerUp acts only when this is set, so a release whose press was refused does not hit.
    _touchLegal = true;
    Player* p = HitSteps::Fighter(*this);
    // A chest the keys cannot open is fought like a monster.
    if (HitSteps::Ranged(p) && cardType == CardType::魔物 && !HitSteps::OpensByKey(*this, p)) {
        // The timer holds a handle instead of this, because the card may be gone when it fires;
        // Get then returns null.
        engine::Handle<Card> self(this);
        engine::Timer::Start({.duration = HOLD_SECONDS,
                              .onComplete =
                                  [self] {
                                      if (Card* c = self.Get()) c->EnterShoot();
                                  },
                              .owner = Owner(),
                              .pauseWhileHidden = true});
    }
}

// Fires the first shot at once and then one every 0.1 seconds. The timer belongs to the card's
// object, so the release in OnPointerUp cancels it.
void Card::EnterShoot() {
    Shoot();
    engine::Handle<Card> self(this);
    engine::Timer::Start({.duration = SHOT_SECONDS,
                          .onComplete =
                              [self] {
                                  if (Card* c = self.Get()) c->Shoot();
                              },
                          .loop = true,
                          .owner = Owner(),
                          .pauseWhileHidden = true});
}

void Card::Shoot() {
    // Set before the guards: once a hold has turned into auto-fire, the release must not add a tap
    // hit, even if the shot itself was refused.
    _shot = true;
    BattleRoot* r = HitSteps::Root(*this);
    if (!r || r->over) return;
    // Counts blocked shots too, so the dodge bonus and the scattered effects that start at the
    // second shot depend on timer ticks and not on hits.
    _shotTimes += 1;
    // Shots wait out a blocked moment; the timer keeps running.
    if (HitSteps::TapRefused(*this)) return;
    Player* p = HitSteps::Fighter(*this);
    OnHit(1, false, AttrType::Weapon);
    // Each shot pays its own durability, which is why Reflect skips that payment while _shot is
    // set.
    p->UseWeaponDur(1);
    BattleGUIHelper::RefreshPlayerUI(r, false);
    // Shots deal damage without a Reflect of their own. The burst is settled with one Reflect when
    // the weapon is used up or the target has no hp left.
    if (p->weaponId == 0 || hp <= 0) {
        Reflect(false, false, HurtActive::Active, 1, false);
        engine::Timer::CancelAll(Owner());
    }
}

void Card::OnPointerUp(engine::PointerEventData& e) {
    // Timers go before any guard, so that a refused release also ends a pending hold or a running
    // burst.
    engine::Timer::CancelAll(Owner());
    if (!_touchLegal) return;
    _touchLegal = false;
    BattleRoot* r = HitSteps::Root(*this);
    if (!r || HitSteps::OverOtherUI(*this, e) || r->guiBlock || hp <= 0 || cardType == CardType::Used) return;
    Player* p = HitSteps::Fighter(*this);
    // Checked before the hit so that a chest with enough keys is opened, while one without them
    // falls through and is attacked.
    if (HitSteps::OpensByKey(*this, p)) {
        // The same guards as a tap: keys are never paid for a use the battle refuses.
        if (HitSteps::TapRefused(*this)) return;
        HitSteps::OpenByKey(*this, r);
        return;
    }
    if (_shot) return;
    // The prosthetic arm splits its attack into two hits; other weapons and bare hands hit once.
    if (p && p->weaponId != 0 && p->weaponType == MiniCardType::义手) FullHitFlowTwice();
    else FullHitFlow(HurtActive::Active, 1, false);
}

// --- The hit pipeline ---

void Card::FullHitFlow(HurtActive active, float p, bool safeHit) {
    if (HitSteps::TapRefused(*this)) return;
    bool crit = OnHit(p, safeHit, AttrType::All, active);
    // OnHit returns only the critical result, so the dodge is read from the entry OnHurt has just
    // pushed. This must happen before Reflect, whose last step clears _cache.
    bool dodge = !_cache.empty() && _cache.back();
    Reflect(dodge, safeHit, active, 1, crit);
}

// Damage, dodge and critical are decided by the caller and nothing is rolled here. It checks
// Refused and not TapRefused, so blocked taps do not stop it.
void Card::FullHitFlow(int dmg, bool dodge, bool crit, bool safeHit, bool useFeat, HurtActive active) {
    if (HitSteps::Refused(*this)) return;
    OnHurt(dmg, dodge, crit, safeHit, active, useFeat);
    Reflect(dodge, safeHit, active, 1, crit);
}

// Deals the attack as two separate OnHurt calls followed by a single Reflect, so the card is used
// once. Defence is subtracted from each half: attack 7 against defence 2 gives (3 - 2) + (4 - 2) =
// 3, where one hit would deal 5.
void Card::FullHitFlowTwice() {
    if (HitSteps::TapRefused(*this)) return;
    Player* p = HitSteps::Fighter(*this);
    int a = p->GetAttack(AttrType::All);
    // The second half takes the remainder, so nothing is lost to rounding: 7 splits into 3 and 4.
    const int halves[2] = {a / 2, a - a / 2};
    bool bothDodged = true;
    bool anyCrit = false;
    for (int half : halves) {
        int r = G::Ram(0, 10000);
        bool crit = p->GetCrit(AttrType::All) * 10000 >= static_cast<float>(r);
        bool dodge = false;
        // A frozen card cannot dodge, and neither can a card that is not a monster.
        if (cardType == CardType::魔物 && !states.contains(CardState::Frozen)) {
            int d = G::Ram(1, 10000);
            float chance = cardData ? cardData->dodge : 0;
            dodge = (chance - p->accurate) * 10000 >= static_cast<float>(d);
        }
        // The halves count as safe for the feat's hook; whether the monster strikes back is left
        // to the Reflect below, which starts with safeHit false.
        OnHurt(half, dodge, crit, true, HurtActive::Active, true);
        bothDodged = bothDodged && dodge;
        anyCrit = anyCrit || crit;
    }
    // The attack counts as dodged only if both halves missed. The count of 2 gives two chances to
    // paralyse.
    Reflect(bothDodged, false, HurtActive::Active, 2, anyCrit);
}

// Rolls dodge and critical for one hit of p times the player's attack, applies it through OnHurt
// and returns whether it was critical. The dodge result is left in _cache.
bool Card::OnHit(float p, bool safeHit, AttrType atkType, HurtActive active) {
    Player* player = HitSteps::Fighter(*this);
    if (!player) return false;
    // Rounds up and never goes below 1: attack 5 at p 0.5 gives 2.5 and so 3, and attack 0 still
    // gives 1.
    int dmg = std::max(1, static_cast<int>(std::ceil(static_cast<float>(player->GetAttack(atkType)) * p)));
    int r = G::Ram(1, 10000);
    bool dodge = false;
    // Only the player's own hit can be dodged.
    if (active == HurtActive::Active && cardType == CardType::魔物 && !states.contains(CardState::Frozen)) {
        float d = G::Ram(1.f, 10000.f);
        // From the second shot of a burst the target dodges far more easily. With dodge 0.2 and
        // accuracy 0.1 the first shot is dodged at about 0.1, later ones at about 0.6.
        float chance = (_shotTimes >= 2 ? 0.5f : 0.f) + (cardData ? cardData->dodge : 0) - player->accurate;
        dodge = d <= chance * 10000;
    }
    // The critical chance uses all attributes even when the damage comes from the weapon alone.
    bool crit = player->GetCrit(AttrType::All) * 10000 >= static_cast<float>(r);
    OnHurt(dmg, dodge, crit, safeHit, active, true);
    return crit;
}

// Applies one hit in a fixed order: fog, weapon and feat hooks, critical doubling, defence, runes,
// hp, feat again, then the display. It neither retires the card nor tells the battle; Reflect must
// follow for that.
void Card::OnHurt(int dmg, bool dodge, bool crit, bool safeHit, HurtActive active, bool useFeat) {
    BattleRoot* r = HitSteps::Root(*this);
    Player* player = HitSteps::Fighter(*this);
    // A hit lifts the fog even if it is dodged, since this comes before the dodge is looked at.
    if (Shows(fog)) {
        SetActive(fog, false);
        fogOut = engine::ObjectRef(AddCardVfx("Material/vfx_fog"));
        ResetFeatNew();
    }
    // Both hooks run before the doubling and the defence, the weapon's first, and they also run
    // for a hit that is dodged.
    if (player && player->weaponFeat) player->weaponFeat->BeforeUse(player, dmg, active);
    if (useFeat && feat) feat->BeforeHurt(this, active, dmg, dodge, crit, safeHit);

    const bool onMonster = cardType == CardType::魔物;
    const bool activeHit = active == HurtActive::Active;
    if (crit) {
        engine::Log::Info("玩家暴击");
        // Doubling comes before defence: 10 against defence 3 deals 20 - 3 = 17, not 14.
        dmg *= 2;
        if (activeHit && onMonster && !dodge) AddCardVfx("Material/vfx_crit");
    } else if (activeHit && onMonster && !dodge && HitSteps::Ranged(player)) {
        // The table is read again only when the weapon has changed, which spares a lookup on every
        // shot of a burst.
        if (_gunId != player->weaponId) {
            _gunId = player->weaponId;
            _firearm = ConfigRead::Get<bool>("道具表", _gunId, "枪械");
        }
        const char* vfx = _firearm ? "Material/vfx_gun2" : "Material/vfx_gun";
        float x = G::Ram(-115.f, 115.f);
        float y = G::Ram(-120.f, 120.f);
        if (_shotTimes < 2) AddCardVfx(vfx, true);
        else AddCardVfx(vfx, false, Vec3{x, y, -3});
    }

    if (!dodge) {
        // Defence counts only against the player's own hit on a monster and can reduce it to 0;
        // damage from skills and other sources ignores it.
        if (activeHit && onMonster) dmg = std::max(dmg - (cardData ? cardData->def : 0), 0);
        // This type takes nothing from skills unless a buff has forbidden it. Runes run afterwards
        // and can still change the 0.
        if (active == HurtActive::Skill && mt == MonsterType::古龙种 && r && !r->buffMgr.IsForbid(MonsterType::古龙种))
            dmg = 0;
        HitSteps::ForEachRune(r, [&](IRune& rune) { rune.BeforeHurt(this, active, dmg); });
        // A hook that lowers the damage below 0 never heals the card.
        dmg = std::max(dmg, 0);
        // Adds up over the halves of a double hit for Reflect to report. It is the damage dealt
        // and not the hp lost: 10 damage on a card with 3 hp adds 10.
        if (activeHit) _totalDamge += dmg;
        hp = std::max(hp - dmg, 0);
        HitSteps::SetText(*this, "monster_elite", "hp", std::to_string(hp + hpAddit));
        HitSteps::ForEachRune(r, [&](IRune& rune) { rune.AftHurt(this, active); });
        onAnim = true;
    }
    // Runs for a dodged hit as well, with hp already up to date.
    if (useFeat && feat) feat->OnHurt(this, active);

    if (onMonster) {
        if (dodge) {
            BattleGUIHelper::CreateMiss(r, this);
            if (engine::TweenAnim* t = _dodgeAnim.Get()) t->Restart();
        } else {
            HitSteps::RestartHurt(*this, crit);
            BattleGUIHelper::CreateHitNum(r, this, crit ? BattleGUIHelper::PLAYER_CRIT : BattleGUIHelper::PLAYER,
                                          static_cast<float>(dmg));
        }
    } else if (hp <= 0) {
        HitSteps::RestartHurt(*this, crit);
    } else {
        // No tween runs to end the animation of a card the hit left standing.
        onAnim = false;
    }
    // One entry per hit, in order; FullHitFlow reads the last one.
    _cache.push_back(dodge);
}

// Settles an attack after its damage: rolls for paralysis, pays durability, retires a dead card
// and hands the use to the battle with the flag that says whether the hit was safe. It runs once
// per attack, with times giving the number of paralysis rolls.
void Card::Reflect(bool dodge, bool safeHit, HurtActive active, int times, bool crit) {
    BattleRoot* r = HitSteps::Root(*this);
    Player* player = HitSteps::Fighter(*this);
    if (!r || !player) return;
    // Kept because cardType becomes Used below, while the battle and the listeners need to know
    // what the card was.
    const CardType kind = cardType;
    bool paralysed = false;
    const bool activeHit = active == HurtActive::Active;

    // The loop ends with the first success, so a double hit paralyses once at most. Chests, traps
    // and cards that are not monsters get no roll.
    for (int i = 0; i < times; ++i) {
        if (!activeHit || cardType == CardType::Used || !isMon || mt == MonsterType::陷阱种 ||
            mt == MonsterType::宝箱种 || paralysed)
            break;
        int roll = G::Ram(1, 10000);
        // A palsy of 0.1 passes for rolls up to about 1000 of 10000.
        if (r->buffMgr.palsy * 10000 >= static_cast<float>(roll)) {
            safeHit = true;
            paralysed = true;
            AddCardVfx("Material/vfx_mabi", false, std::nullopt, true);
        }
    }

    beforeHitted.Invoke(this, active, dodge, safeHit, paralysed);

    if (activeHit && isMon && !safeHit && !crit && !HitSteps::Ranged(player)) PlaySound(r, "Hurt1");
    // A burst reports the weapon's attack for one shot instead of the sum of its shots.
    int hurt = _shot ? player->GetAttack(AttrType::Weapon) : _totalDamge;
    if (activeHit && cardType == CardType::魔物) {
        if (safeHit) AddCardVfx(std::string(), false, std::nullopt, true);
        if (player->weaponFeat) player->weaponFeat->OnUsed(player);
        // A dodged hit costs no durability, and a staff does not pay here at all.
        if (!_shot && !dodge && player->weaponId != 0 && player->weaponType != MiniCardType::法杖)
            player->UseWeaponDur(1);
    }
    // Comes after the effects above, so a frozen target makes the hit safe without showing the
    // safe hit effect.
    if (states.contains(CardState::Frozen)) safeHit = true;
    // The card is retired before UseCard, so the battle already finds it used and in the grave.
    if (hp <= 0) {
        cardType = CardType::Used;
        r->PushToGrave(this);
    }
    r->UseCard(this, kind, safeHit, dodge, hurt);

    // Cleared only after the total has been reported; the next attack, which may come without a
    // press, starts from 0.
    _totalDamge = 0;
    onCardHitted.Invoke(this, kind, dodge, paralysed);
    if (activeHit) onActiveUsed.Invoke(this, kind, dodge, paralysed);
    AftCardHitted(active);
}

void Card::AftCardHitted(HurtActive active) {
    _cache.clear();
    if (hp <= 0) {
        // A dead card drops its states at once and skips the thaw roll.
        ClearAllState();
        return;
    }
    // The player's own hit thaws the card about half of the time. Reflect has already used the
    // state by then, so the hit that thaws it was still a safe one.
    if (active == HurtActive::Active && states.contains(CardState::Frozen))
        if (G::Ram(0, 10000) <= 5000) RmState(CardState::Frozen);
}

// --- Chests and the hurt animation ---

void Card::OnHurtAnimEnd() {
    // A surviving card is simply free again. A dead one is turned over, a chest first deciding
    // whether it opened so that boxOpened is set before Turn.
    if (hp > 0) {
        onAnim = false;
        return;
    }
    if (boxType != BoxType::None) boxOpened = OpenBox();
    Turn(0, true);
}

// Decides whether a dead chest gives its content, both for one opened by key and for one beaten
// down. The chest's own chance is rolled first, then an unpaid chest must pass a second roll.
bool Card::OpenBox() {
    BattleRoot* r = HitSteps::Root(*this);
    Player* p = HitSteps::Fighter(*this);
    bool paid = false;
    const int cost = BoxCost(boxType);
    // Keys are taken whenever there are enough, before the roll, so a failed opening costs them
    // too. With 3 keys and a cost of 2, 1 is left.
    if (p && p->keys >= cost) {
        p->keys -= cost;
        if (RootPreset* preset = r ? r->preset.Get() : nullptr)
            if (engine::Text* t = preset->keys.Get()) t->text = fmt::format("{0}/{1}", p->keys, BattleCons::MaxKeys);
        paid = true;
    }
    // After the payment, since the other chests' costs are to be shown against the new key count.
    if (r) r->ResetAllCardKeysCost();
    const int* chance = BattleCons::BoxProb().get(boxType);
    int roll = G::Ram(0, 10000);
    // With a chance of 6000 a roll of 6000 opens and 6001 fails. A type without an entry counts as
    // 0.
    if ((chance ? *chance : 0) < roll) {
        MsgBox::Show("BattleScene_10");
        PlaySound(r, "Open_Box_2");
        return false;
    }
    // Paying skips the second roll; without it the roll must be above 50, roughly an even chance.
    if (paid || G::Ram(0, 100) > 50) {
        PlaySound(r, "Open_Box_2");
        return true;
    }
    MsgBox::Show("BattleScene_11");
    return false;
}

// --- States ---

void Card::AddState(CardState s) {
    // A state the card already has changes nothing, so its effect is not spawned twice.
    if (!states.insert(s).second) return;
    auto it = VFX_PATHS().find(s);
    if (it == VFX_PATHS().end()) return;
    auto asset = AssetsMgr::loadAsset<engine::TemplateAsset>(it->second);
    if (!asset) asset = engine::Resources::Load<engine::TemplateAsset>(it->second);
    // The effect becomes a child of the card under the state's name, which is how
    // RemoveStateDisplay finds it later.
    if (engine::SceneObject* fx = asset ? asset->Instantiate(Owner()) : nullptr) fx->SetName(StateName(s));
    if (s == CardState::Frozen)
        if (engine::TweenAnim* t = _hurtAnim.Get()) t->Restart();
}

void Card::RmState(CardState s) {
    if (states.erase(s) == 0) return;
    HitSteps::RemoveStateDisplay(*this, s);
}

void Card::ClearAllState() {
    // The displays go first because the loop needs the set, and removing a display does not alter
    // it.
    for (CardState s : states) HitSteps::RemoveStateDisplay(*this, s);
    states.clear();
}

// Traps and chests are loaded as monsters with isMon set but do not count here. With alive set, a
// used card is refused as well.
bool Card::IsMon(bool alive) const {
    if (alive && cardType == CardType::Used) return false;
    if (!isMon) return false;
    return mt != MonsterType::陷阱种 && mt != MonsterType::宝箱种;
}

void Card::EnterWaitSelect() {
    SetActive(waitForPickArrow, true);
    SetActive(waitForPickOutline, true);
}

void Card::QuitWaitSelect() {
    SetActive(waitForPickArrow, false);
    SetActive(waitForPickOutline, false);
}

void Card::OnStart() {
    // Cached because each hit restarts one of them; a card without the "shanbi" tween shows only
    // the miss text when it dodges.
    _hurtAnim = engine::TweenAnim::Find(Owner(), "hurt");
    _dodgeAnim = engine::TweenAnim::Find(Owner(), "shanbi");
}
