/*
 * Shows a role's stars and stored path, follows the pointer to draw a new path, and turns a
 * confirmed path into talents. ResetStars rebuilds the stars, then ReDrawLines shows the saved
 * path without filling _ids and _links, which belong to the drawn path. Star reports presses and
 * exits, UpdateExt notices the release and moves the loose line each frame, and FixedUpdate
 * consumes what was recorded. OnLink turns the loose line into a fixed segment, and the next exit
 * starts another. After Confirm, GenrTalent must fill the unlock set and the placement map before
 * SetTalentData receives them.
 */
#include "screens/talent/TalentDrawUI.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <regex>

#include "foundation/helpers/G.h"
#include "foundation/helpers/SceneObjectHelp.h"
#include "foundation/meta/Talent.h"
#include "foundation/notices/MsgBox.h"
#include "foundation/saves/LocalData.h"
#include "foundation/tables/ConfigRead.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/geometry/RectUtility.h"
#include "platform/engine/input/Input.h"
#include "platform/tween/TweenAnim.h"

namespace {

constexpr const char* TALENTS = "天赋表";

// Characters that mean something to a regular expression stand for themselves.
std::string Escaped(char c) {
    static constexpr std::string_view special = "\\^$.|?*+()[]{}";
    std::string out;
    if (special.find(c) != std::string_view::npos) out += '\\';
    out += c;
    return out;
}

bool Unlocked(const std::string& talentId, bool needHas) {
    return Talent::inst && Talent::inst->IsUnlock(talentId, needHas);
}

}  // namespace

void TalentDrawUI::OnStart() {
    if (engine::SceneObject* lines = panelLines.Get()) _panelLinesRect = lines->GetComponent<engine::UiRect>();
    engine::Handle<TalentDrawUI> self(this);
    _update = engine::Timer::EveryFrame(Owner(), [self] {
        if (TalentDrawUI* ui = self.Get()) ui->UpdateExt();
    });
}

Star* TalentDrawUI::StarById(const std::string& id) const {
    const engine::Handle<Star>* s = _starsById.get(id);
    return s ? s->Get() : nullptr;
}

// ---- building and showing ----

void TalentDrawUI::ResetStars() {
    for (auto& s : stars)
        if (Star* star = s.Get()) engine::Scene::Destroy(star->Owner());
    stars.clear();
    _allTalentIds.clear();
    _starsById.clear();

    auto points = ConfigRead::Get<std::vector<engine::Vec2>>("角色表", playerId, "星星坐标");
    for (size_t i = 0; i < points.size(); ++i) {
        engine::SceneObject* obj = starAsset.Instantiate(panelStars.Get());
        Star* star = obj ? obj->GetComponent<Star>() : nullptr;
        if (!star) {
            engine::Log::Error("TalentDrawUI: the star template '" + starAsset.path + "' makes no star");
            if (obj) engine::Scene::Destroy(obj);
            // The next point would use the same template, so the loop stops after one error and
            // keeps the stars made so far.
            break;
        }
        obj->SetLocalPosition({points[i].x, points[i].y, 0});
        star->SetId(std::to_string(i + 1));
        star->drawUI = this;
        stars.emplace_back(star);
        _starsById.insert_or_assign(star->id, engine::Handle<Star>(star));
    }
    for (ConfigRead::Row row : ConfigRead::GetEntities(TALENTS, "角色ID", playerId))
        _allTalentIds.push_back(row->Get<std::string>("ID"));
    // This comes last because it finds the stars of the stored path through _starsById.
    ReDrawLines();
}

void TalentDrawUI::DestroyAllLight() {
    if (engine::SceneObject* lights = panelLights.Get()) SceneObjectHelp::DestroyChildren(lights);
}

// Returns the screen to unlit stars with no lines, and drops the talents shown on them through
// Light. It also resets _onDraw, so a caller that starts a drawing must set the flag after this
// call.
void TalentDrawUI::ReDraw() {
    _onDraw = false;
    // The loose line goes with the rest; left alone it would stay on screen.
    if (engine::SceneObject* loose = _drawing.Get()) engine::Scene::Destroy(loose);
    _drawing = {};
    _drawingRect = {};
    _ids.clear();
    _links.clear();
    for (auto& seg : _lines)
        if (engine::SceneObject* o = seg.Get()) engine::Scene::Destroy(o);
    _lines.clear();
    for (auto& s : stars) {
        Star* star = s.Get();
        if (!star) continue;
        star->Light(false, false);
        star->endAsId.clear();
        star->enterAsId.clear();
    }
    onPathChanged.Invoke();
}

void TalentDrawUI::ReDrawLines() {
    ReDraw();
    const StashSave& stash = *LocalData::stash;
    bool unknown = false;
    if (const std::vector<std::string>* lines = stash.GetLinesById(playerId)) {
        // Writing i + 1 < size keeps an empty list from wrapping the unsigned size. A path 3, 1,
        // 12 gives the segments 3-1 and 1-12; if star 1 is missing, both are skipped and reported
        // once below.
        for (size_t i = 0; i + 1 < lines->size(); ++i) {
            Star* a = StarById((*lines)[i]);
            Star* b = StarById((*lines)[i + 1]);
            if (!a || !b) {
                unknown = true;
                continue;
            }
            if (engine::SceneObject* seg = NewSegment()) {
                PlaceSegment(seg, a->LocalPosition(), b->LocalPosition(), SEGMENT_EXTRA);
                _lines.emplace_back(seg);
            }
            a->Light(true, false);
            b->Light(true, false);
        }
    }
    if (const OrderedMap<std::string, std::string>* placed = stash.GetStarsById(playerId)) {
        // Talents go on after the segments, because Light(true, false) would switch the talent
        // images off again.
        for (auto& s : stars)
            if (Star* star = s.Get())
                if (const std::string* t = placed->get(star->id)) star->SetTalentLight(*t);
        for (auto& [starId, t] : *placed) unknown = unknown || !StarById(starId);
    }
    if (unknown)
        engine::Log::Error("TalentDrawUI: the stored path of role " + std::to_string(playerId) +
                           " names stars the role does not have; they are left out");
    onPathChanged.Invoke();
}

// ---- the pointer ----

void TalentDrawUI::StartDraw(Star* star) {
    if (_onDraw) return;
    _onMouseDown = true;
    _lastStar = star;
    // A star left before this press (a pointer that jumps to the press point
    // leaves the star it hovered in the same input step) is not this press's.
    _exitStar = {};
}

void TalentDrawUI::OnSky(Star* star) { _exitStar = star; }

void TalentDrawUI::ClearUpdateInfo() {
    _getMouseUp = false;
    _exitStar = {};
}

void TalentDrawUI::UpdateExt() {
    // The release is read from the button state, so it is noticed even when the pointer is over no
    // star. The flag waits for the next fixed step, however many frames pass before it.
    if (_onMouseDown && !engine::Input::GetMouseButton(0)) {
        engine::Log::Info("GetMouseButtonUp");
        _getMouseUp = true;
    }
    LineFix();
}

void TalentDrawUI::FixedUpdate(float) {
    // EndDraw clears _onMouseDown, so an exit recorded together with the release cannot start a
    // drawing below.
    if (_getMouseUp) EndDraw();
    Star* exit = _exitStar.Get();
    if (exit && _onMouseDown) {
        // Leaving the pressed star is what turns a press into a drawing. ReDraw runs first because
        // it clears _onDraw, and EnterDrawingMode runs after the flag is set because it returns
        // without it.
        if (!_onDraw) {
            ReDraw();
            _onDraw = true;
            EnterDrawingMode();
            _lastStar = exit;
            _drawing = NewSegment();
            if (_drawing) _drawingRect = _drawing->GetComponent<engine::UiRect>();
            exit->Light(true, false);
            _links.emplace_back(exit);
            _ids.push_back(exit->id);
            onPathChanged.Invoke();
        } else if (!_drawing) {
            // OnLink gave the loose line away, so leaving the joined star starts a new one from
            // there. While a loose line still exists, an exit changes nothing, and passing over a
            // refused star keeps the line's start.
            _lastStar = exit;
            _drawing = NewSegment();
            if (_drawing) _drawingRect = _drawing->GetComponent<engine::UiRect>();
        }
        LineFix();
    }
    ClearUpdateInfo();
}

void TalentDrawUI::OnLink(Star* star) {
    Star* last = _lastStar.Get();
    if (!_onDraw || !star || !last) return;
    if (std::find(_ids.begin(), _ids.end(), star->id) != _ids.end()) return;
    if (!star->Legal(last->id, star->id)) return;
    // Each star is marked with its own id, not its neighbour's. Dragging from 3 to 1 sets
    // enterAsId "3" on star 3 and endAsId "1" on star 1, and _ids becomes 3, 1.
    last->enterAsId = last->id;
    star->endAsId = star->id;
    star->Light(true, true);
    _links.emplace_back(star);
    if (engine::SceneObject* seg = _drawing.Get()) {
        PlaceSegment(seg, last->LocalPosition(), star->LocalPosition(), SEGMENT_EXTRA);
        _lines.emplace_back(seg);
    }
    _ids.push_back(star->id);
    // Letting go of the segment stops LineFix from dragging it after the pointer; _lines now keeps
    // it for ReDraw to destroy.
    _drawing = {};
    _drawingRect = {};
    onPathChanged.Invoke();
}

void TalentDrawUI::LineFix() {
    engine::SceneObject* loose = _drawing.Get();
    Star* last = _lastStar.Get();
    engine::UiRect* space = _panelLinesRect.Get();
    if (!loose || !loose->ActiveSelf() || !last || !space) return;
    engine::Vec2 p;
    engine::RectUtility::ScreenPointToLocalPointInRectangle(space, engine::Input::MousePosition(), UICamera.Get(), p);
    // The pointer is converted to the line panel's space while the star keeps its position under
    // its own parent, so the two panels must share one local space for the line to meet the star.
    PlaceSegment(loose, {p.x, p.y, 0}, last->LocalPosition(), 0);
}

void TalentDrawUI::EndDraw() {
    if (!_onMouseDown) {
        if (_onDraw) EndDrawing();
        return;
    }
    if (_onDraw) {
        _onMouseDown = false;
        EndDrawing();
        return;
    }
    // A tap: the star's talent, when it carries one.
    Star* star = _lastStar.Get();
    if (star && !star->talentLight().empty()) ShowTalent(star);
    _onMouseDown = false;
}

void TalentDrawUI::EndDrawing() {
    _onDraw = false;
    if (engine::SceneObject* loose = _drawing.Get()) engine::Scene::Destroy(loose);
    // With no fixed segment, the drawing never reached a second star, so the start star goes dark
    // and _links is emptied for Confirm to see no path.
    if (Star* last = _lastStar.Get(); _lines.empty() && last) {
        last->Light(false, false);
        _links.clear();
        onPathChanged.Invoke();
    }
    _drawing = {};
    _drawingRect = {};
}

void TalentDrawUI::ShowTalent(Star* star) {
    const std::string t = star->talentLight();
    StashSave& stash = *LocalData::stash;
    // The insert succeeds only the first time a talent is viewed, so the stash is saved and the
    // new mark removed just then.
    if (stash.talentUnlock.insert(t)) {
        LocalData::SaveStash();
        if (engine::SceneObject* mark = star->newGo.Get()) mark->SetActive(false);
    }
    std::string skill = ConfigRead::Get<std::string>(TALENTS, t, "所属技能");
    std::string title = (skill.empty() ? std::string(GENERAL_SKILL) : ConfigRead::Get<std::string>("技能表", skill, "name")) +
                        " · " + ConfigRead::Get<std::string>(TALENTS, t, "name");
    bool unlocked = Unlocked(t, true);
    if (!unlocked) title += G::Content(97, ConfigRead::Get<int32_t>(TALENTS, t, "激活等级"));
    if (engine::Text* text = tname.Get()) {
        text->text = title;
        text->color = unlocked ? TITLE_UNLOCKED : TITLE_LOCKED;
    }
    if (engine::Text* text = desc.Get()) text->text = ConfigRead::Get<std::string>(TALENTS, t, "描述");
    if (engine::SceneObject* o = descGo.Get()) o->SetActive(true);
    if (engine::SceneObject* o = descGo2.Get()) o->SetActive(true);
}

// ---- the button panel and the confirmation ----

void TalentDrawUI::EnterDrawingMode() {
    if (!_onDraw) return;
    if (engine::SceneObject* btns = panelBtns.Get()) {
        btns->SetActive(true);
        engine::TweenAnim::Restart(btns, "out");
    }
}

void TalentDrawUI::EnterCanvasMode() {
    if (engine::SceneObject* btns = panelBtns.Get()) engine::TweenAnim::Restart(btns, "back");
}

void TalentDrawUI::Cancel() {
    EnterCanvasMode();
    ReDrawLines();
}

void TalentDrawUI::Confirm() {
    // "No path" is a drawing without a second star, whatever segments the
    // stored path put on screen.
    bool empty = _links.empty();
    std::string title = G::Content(empty ? 18 : 16);
    std::string body = empty ? G::Content(19) : G::Content(17, 1000);
    engine::Handle<TalentDrawUI> self(this);
    // The callback reads the path when it runs, not when the box opens, and does nothing if the
    // screen is gone by then.
    MsgBox::ShowNorConfirm(title, body, [self] {
        if (TalentDrawUI* ui = self.Get()) ui->ConfirmPath();
    });
}

void TalentDrawUI::ConfirmPath() {
    EnterCanvasMode();
    // Noted before the talents are generated, to decide whether the stored path must leave the
    // screen. ReDraw waits until after SetTalentData because it clears _ids.
    bool nothingDrawn = _ids.empty();
    GenrTalent();
    LocalData::stash->SetTalentData(playerId, _ids, _allTalentIds, _unlockIds, _talentStars);
    // The stored path was only shown; with it gone the screen must not keep it.
    if (nothingDrawn) ReDraw();
    onPathChanged.Invoke();
}

void TalentDrawUI::GenrTalent() {
    std::string path = PathString(_ids);
    _unlockIds.clear();
    _talentStars.clear();
    std::vector<std::string> active;
    for (ConfigRead::Row row : ConfigRead::GetEntities(TALENTS, "角色ID", playerId)) {
        std::string id = row->Get<std::string>("ID");
        std::string identifier = row->Get<std::string>("标识符");
        if (!IdentifierMatches(identifier, path)) continue;
        active.push_back(id);
        engine::Log::Info("存在天赋：" + id + ", 标识符：" + identifier);
    }
    int seed = PlacementSeed(path, playerId);
    G::ListRandom(active, seed);
    // A copy is shuffled so that _links keeps the drawn order. Talents and stars are then paired
    // by index until the shorter list ends: five matching talents on a path of three stars place
    // at most three, and only the placed ones enter _unlockIds. The seed comes from path and role
    // alone.
    std::vector<engine::Handle<Star>> onPath = G::Copy(_links);
    G::ListRandom(onPath, seed);
    int placed = 0;
    for (size_t i = 0; i < active.size() && i < onPath.size(); ++i) {
        Star* star = onPath[i].Get();
        if (!star) continue;
        star->SetTalentLight(active[i]);
        _unlockIds.insert(active[i]);
        _talentStars.insert_or_assign(star->id, active[i]);
        ++placed;
    }
    if (placed > 0) MsgBox::Show("StarScene_1", placed);
    else MsgBox::Show("StarScene_2");
}

// ---- geometry and the path's numbers ----

engine::SceneObject* TalentDrawUI::NewSegment() {
    engine::SceneObject* seg = lineAsset.Instantiate(panelLines.Get());
    if (!seg) engine::Log::Error("TalentDrawUI: no line template '" + lineAsset.path + "'");
    return seg;
}

void TalentDrawUI::PlaceSegment(engine::SceneObject* seg, engine::Vec3 a, engine::Vec3 b, float extra) {
    // From (0, 0) to (30, 40) with extra 10, the segment is 50 + 10 = 60 wide and centred at (15,
    // 20).
    float width = std::hypot(a.x - b.x, a.y - b.y) + extra;
    seg->SetLocalPosition({(a.x + b.x) / 2, (a.y + b.y) / 2, 0});
    seg->SetLocalEulerAngles({0, 0, Angle360(a, b)});
    if (auto* r = seg->GetComponent<engine::UiRect>()) r->size.x = width;
}

float TalentDrawUI::Angle360(engine::Vec3 from, engine::Vec3 to) {
    float dx = from.x - to.x, dy = from.y - to.y;
    float len = std::sqrt(dx * dx + dy * dy);
    if (len == 0) return 0;
    // The clamp keeps rounding from pushing the ratio past 1, where acos gives NaN. acos alone
    // covers 0 to 180, so the sign comes from dy: from (0, 0) to (0, 5) has dy = -5 and gives -90.
    float a = std::acos(std::clamp(dx / len, -1.0f, 1.0f)) * 180.0f / std::numbers::pi_v<float>;
    if (dy < 0) return -a;
    if (dy == 0 && dx < 0) return 180;
    return a;
}

std::string TalentDrawUI::PathString(const std::vector<std::string>& ids) {
    std::string s;
    for (const auto& id : ids) s += id;
    return s;
}

int32_t TalentDrawUI::PlacementSeed(std::string_view path, int playerId) {
    // Unsigned arithmetic wraps, where signed overflow would be undefined. Path "3112" for role 2
    // gives 3112 + 200000 = 203112, and "4294967297" reads as 1 before the role is added.
    uint32_t v = 0;
    for (char c : path)
        if (c >= '0' && c <= '9') v = v * 10u + static_cast<uint32_t>(c - '0');
    return static_cast<int32_t>(v + static_cast<uint32_t>(playerId) * 100000u);
}

bool TalentDrawUI::IdentifierMatches(std::string_view identifier, std::string_view path) {
    // Identifier "12" becomes (\d*1\d*2\d*), which finds 1 and later 2 in "3112" but not in "213".
    // An empty identifier leaves (\d*), which matches even an empty path.
    std::string pattern = "(\\d*";
    for (char c : identifier) pattern += Escaped(c) + "\\d*";
    pattern += ")";
    try {
        return std::regex_search(path.begin(), path.end(), std::regex(pattern));
    } catch (const std::regex_error& e) {
        engine::Log::Error("TalentDrawUI: talent identifier '" + std::string(identifier) + "' gives no pattern: " +
                           e.what());
        // A pattern that cannot be built counts as no match, so one bad row does not stop the
        // other talents.
        return false;
    }
}
