/*
 * Keeps a tree of named objects, their order among siblings and their place in space. An object
 * owns its children through a ChildList, and a child remembers its slot there, so taking it out
 * normally needs no search; the next read closes the hole left behind. Transforms are stored
 * relative to the parent, and world values are worked out on request by walking up the tree.
 * Changes of active or enabled state are stored here, then reported to Scene. SetParent joins
 * these parts: it reads the world values, has Scene move the object, then converts them for the
 * new parent.
 */
#include "platform/engine/SceneObject.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/LiveEntries.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"

namespace engine {
namespace {

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

// Row-major 3x3 rotation.
struct Mat3 {
    float m[3][3];
    Vec3 operator*(Vec3 v) const {
        return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
                m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
    }
    Mat3 operator*(const Mat3& o) const {
        Mat3 r{};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) r.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j];
        return r;
    }
    // For a pure rotation the transpose is also the inverse, which is how SetEulerAngles and
    // InverseTransformPoint use it.
    Mat3 Transposed() const {
        Mat3 r{};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) r.m[i][j] = m[j][i];
        return r;
    }
};

// R = Ry * Rx * Rz: z first, then x, then y.
Mat3 FromEuler(Vec3 e) {
    float cx = std::cos(e.x * kDegToRad), sx = std::sin(e.x * kDegToRad);
    float cy = std::cos(e.y * kDegToRad), sy = std::sin(e.y * kDegToRad);
    float cz = std::cos(e.z * kDegToRad), sz = std::sin(e.z * kDegToRad);
    return Mat3{{{cy * cz + sy * sx * sz, -cy * sz + sy * sx * cz, sy * cx},
                 {cx * sz, cx * cz, -sx},
                 {-sy * cz + cy * sx * sz, sy * sz + cy * sx * cz, cy * cx}}};
}

// fmod keeps the sign of its input, so negative angles need the extra turn: -90 stays -90 and
// becomes 270, while 450 becomes 90.
float Wrap360(float deg) {
    float d = std::fmod(deg, 360.0f);
    if (d < 0) d += 360.0f;
    // Snap rounding noise so that 360 - 1e-5 reads as 0.
    if (d > 359.9995f) d = 0;
    return d;
}

// Undoes FromEuler by reading the angles back from its matrix entries. asin gives x between -90
// and 90 before wrapping, so other inputs return as an equal rotation with different numbers:
// (120, 0, 0) reads back as (60, 180, 180).
Vec3 ToEuler(const Mat3& r) {
    // Rounding in a matrix product can push the entry slightly past 1, where asin would give NaN.
    float sx = std::clamp(-r.m[1][2], -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::fabs(sx) < 0.99999f) {
        y = std::atan2(r.m[0][2], r.m[2][2]);
        z = std::atan2(r.m[1][0], r.m[1][1]);
    } else {
        // Near x = 90 or -90 the entries used above approach zero and y and z turn about the same
        // axis. z is fixed at 0 and y takes the whole turn: (90, 30, 10) reads back as (90, 20,
        // 0).
        y = std::atan2(-r.m[2][0], r.m[0][0]);
        z = 0;
    }
    return {Wrap360(x / kDegToRad), Wrap360(y / kDegToRad), Wrap360(z / kDegToRad)};
}

// The parent's rotation goes on the left because the local one acts on a vector first. Scale is
// left out, so the result stays a pure rotation.
Mat3 WorldRotation(const SceneObject* o) {
    Mat3 r = FromEuler(o->LocalEulerAngles());
    return o->Parent() ? WorldRotation(o->Parent()) * r : r;
}

float SafeInv(float v) { return v == 0.0f ? 0.0f : 1.0f / v; }
float SafeDiv(float a, float b) { return b == 0.0f ? 0.0f : a / b; }

}  // namespace

// ---- ChildList ----

void ChildList::Close() const {
    // Slides the remaining children down in order and renumbers them: in [A, hole, B, C], B goes
    // from place 2 to 1 and C from 3 to 2. It can run from const reads because the list and its
    // hole count are mutable.
    size_t kept = 0;
    for (auto& c : _items)
        if (c) {
            c->_place = kept;
            _items[kept++] = std::move(c);
        }
    _items.resize(kept);
    _holes = 0;
}

SceneObject* ChildList::At(size_t index) const {
    const Items& v = Get();
    return index < v.size() ? v[index].get() : nullptr;
}

// The remembered place is a hint, checked before use, with a linear search behind it. A child that
// is not in the list gives the list's size, so callers must compare before indexing.
size_t ChildList::IndexOf(const SceneObject* child) const {
    const Items& v = Get();
    if (child->_place < v.size() && v[child->_place].get() == child) return child->_place;
    for (size_t i = 0; i < v.size(); ++i)
        if (v[i].get() == child) return i;
    return v.size();
}

void ChildList::PushBack(std::unique_ptr<SceneObject> child) {
    // Holes count here, since Take uses the place as an index into the raw vector.
    child->_place = _items.size();
    _items.push_back(std::move(child));
}

// Works on the raw vector without closing holes. From [A, B, C], taking A leaves [hole, B, C];
// taking C then pops the end and leaves [hole, B]; taking B empties the list and brings the hole
// count back to 0.
std::unique_ptr<SceneObject> ChildList::Take(SceneObject* child) {
    size_t at = child->_place;
    if (at >= _items.size() || _items[at].get() != child) {
        at = IndexOf(child);
        if (at >= _items.size()) return nullptr;
    }
    auto out = std::move(_items[at]);
    ++_holes;
    while (!_items.empty() && !_items.back()) {  // holes at the end close at once
        _items.pop_back();
        --_holes;
    }
    return out;
}

void ChildList::Move(size_t from, size_t to) {
    // Closes the holes first, so the indices match what callers see and the renumbering below
    // meets no null entry.
    Get();
    if (from == to || from >= _items.size() || to >= _items.size()) return;
    if (from < to)
        std::rotate(_items.begin() + long(from), _items.begin() + long(from) + 1, _items.begin() + long(to) + 1);
    else
        std::rotate(_items.begin() + long(to), _items.begin() + long(from), _items.begin() + long(from) + 1);
    // Just the span between the two positions has shifted: moving 1 to 3 in [A, B, C, D] gives [A,
    // C, D, B], and A keeps its place.
    for (size_t i = std::min(from, to); i <= std::max(from, to); ++i) _items[i]->_place = i;
}

// Popped one by one because vector::clear promises no order of destruction.
void ChildList::DestroyAll() {
    while (!_items.empty()) _items.pop_back();
    _holes = 0;
}

ChildList::Items ChildList::TakeAll() {
    Get();
    Items out = std::move(_items);
    _items.clear();
    return out;
}

// ---- Component ----

void Component::SetEnabled(bool on) {
    if (_enabled == on) return;
    _enabled = on;
    Scene::ComponentEnabledChanged(this);
}

// ---- SceneObject ----

SceneObject::SceneObject(std::string name) : _name(std::move(name)) {}
SceneObject::~SceneObject() {
    // Entries still listed here outlive their owner: their kinds drop them.
    for (LiveEntry* e = _liveHead; e;) {
        // Read before the links are cleared, or the walk would stop after the first entry.
        LiveEntry* next = e->ownerNext;
        e->ownerObject = nullptr;
        e->ownerPrev = e->ownerNext = nullptr;
        e = next;
    }
    // Components go before children, each in reverse order of addition.
    while (!_components.empty()) _components.pop_back();
    _children.DestroyAll();
}

void SceneObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    Scene::ActiveChanged(this);
}

bool SceneObject::Persistent() const {
    const SceneObject* r = this;
    while (r->_parent) r = r->_parent;
    // A flag set on an object counts only while that object is a root; below another root, that
    // root's flag decides.
    return r->_persistent;
}
void SceneObject::SetPersistent(bool on) { Root()->_persistent = on; }

std::vector<SceneObject*> SceneObject::Children() const {
    const auto& v = _children.Get();
    std::vector<SceneObject*> out;
    out.reserve(v.size());
    for (auto& c : v) out.push_back(c.get());
    return out;
}

int SceneObject::SiblingIndex() const {
    const ChildList& list = _parent ? _parent->_children : Scene::RootList();
    size_t at = list.IndexOf(this);
    // An object missing from the list also reads as 0.
    return at < list.Size() ? static_cast<int>(at) : 0;
}

void SceneObject::SetSiblingIndex(int index) {
    if (!_parent) return;  // roots keep their order
    auto& list = _parent->_children;
    // Out-of-range requests go to the nearest end: with three children, -5 becomes 0 and 99
    // becomes 2. clamp needs a list that is not empty, which holds while this object is in it.
    int to = std::clamp(index, 0, static_cast<int>(list.Size()) - 1);
    list.Move(list.IndexOf(this), static_cast<size_t>(to));
}

void SceneObject::SetAsLastSibling() {
    if (_parent) SetSiblingIndex(static_cast<int>(_parent->_children.Size()) - 1);
}

SceneObject* SceneObject::Root() {
    SceneObject* r = this;
    while (r->_parent) r = r->_parent;
    return r;
}

// The walk starts at the parent, so an object is not its own child; SetParent tests that case
// separately.
bool SceneObject::IsChildOf(const SceneObject* ancestor) const {
    for (const SceneObject* p = _parent; p; p = p->_parent)
        if (p == ancestor) return true;
    return false;
}

// Empty steps are skipped, so "/a//b/" means "a/b" and an empty path returns this object. Among
// siblings of one name the first is taken with no going back: if only the second "panel" has a
// "txt", "panel/txt" gives null.
SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view step = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (step.empty()) continue;
        const SceneObject* next = nullptr;
        for (auto& c : cur->_children.Get())
            if (c->_name == step) {
                next = c.get();
                break;
            }
        if (!next) return nullptr;
        cur = next;
    }
    return const_cast<SceneObject*>(cur);
}

std::string SceneObject::Path() const {
    std::string p = _name;
    for (const SceneObject* o = _parent; o; o = o->_parent) p = o->_name + "/" + p;
    return p;
}

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    // Without this test the parent links could form a loop, and the walks up the tree would not
    // end.
    if (parent && (parent == this || parent->IsChildOf(this))) {
        Log::Error("cannot parent '" + Path() + "' under its own descendant '" + parent->Path() + "'");
        return;
    }
    // Taken before the move, because these values are worked out through the old parent.
    Vec3 pos = Position(), euler = EulerAngles(), scale = LossyScale();
    Scene::Place(Scene::Detach(this), parent);
    if (worldPositionStays) {
        SetPosition(pos);
        SetEulerAngles(euler);
        Vec3 ps = _parent ? _parent->LossyScale() : Vec3{1, 1, 1};
        // Divides out the new parent's scale: a world scale of 6 under a parent of 2 is stored as
        // 3. Under a zero scale the stored value becomes 0.
        _localScale = {SafeDiv(scale.x, ps.x), SafeDiv(scale.y, ps.y), SafeDiv(scale.z, ps.z)};
    }
    Scene::ActiveChanged(this);
}

Vec3 SceneObject::Position() const { return _parent ? _parent->TransformPoint(_localPosition) : _localPosition; }
void SceneObject::SetPosition(Vec3 world) { _localPosition = _parent ? _parent->InverseTransformPoint(world) : world; }

Vec3 SceneObject::EulerAngles() const { return ToEuler(WorldRotation(this)); }
void SceneObject::SetEulerAngles(Vec3 world) {
    if (!_parent) {
        _localEuler = world;
        return;
    }
    // The inverse parent rotation times the wanted world rotation: a world y of 120 under a parent
    // turned 90 about y is stored as 30. A root, above, keeps the angles as given, unwrapped.
    _localEuler = ToEuler(WorldRotation(_parent).Transposed() * FromEuler(world));
}

Vec3 SceneObject::LossyScale() const {
    Vec3 s = _localScale;
    for (const SceneObject* p = _parent; p; p = p->_parent) {
        s.x *= p->_localScale.x;
        s.y *= p->_localScale.y;
        s.z *= p->_localScale.z;
    }
    return s;
}

// Scales, rotates, then moves, and hands the result to the parent. With position (10, 0, 0), scale
// 2 and y = 90, the point (1, 0, 0) becomes (2, 0, 0), then (0, 0, -2), then (10, 0, -2).
Vec3 SceneObject::TransformPoint(Vec3 p) const {
    Vec3 scaled{p.x * _localScale.x, p.y * _localScale.y, p.z * _localScale.z};
    Vec3 q = _localPosition + FromEuler(_localEuler) * scaled;
    return _parent ? _parent->TransformPoint(q) : q;
}

// Undoes TransformPoint in reverse: the ancestors first from the root down, then this object's
// position, rotation and scale.
Vec3 SceneObject::InverseTransformPoint(Vec3 world) const {
    Vec3 q = _parent ? _parent->InverseTransformPoint(world) : world;
    q = FromEuler(_localEuler).Transposed() * (q - _localPosition);
    return {q.x * SafeInv(_localScale.x), q.y * SafeInv(_localScale.y), q.z * SafeInv(_localScale.z)};
}

void SceneObject::Attach(std::unique_ptr<Component> c) {
    Component* p = c.get();
    p->_owner = this;
    _components.push_back(std::move(c));
    // Told last, when the component already has its owner and can be found by GetComponent.
    Scene::ComponentAdded(p);
}

}  // namespace engine
