/*
 * Pairs a vector that fixes the iteration order with a hash index from key to position, so lookups
 * are hashed while walks follow insertion. The map and the set keep one invariant: the index has
 * one entry per element, and its number is that element's place in the vector. Additions use the
 * vector's size as the new position just before appending, and erasing goes through one shared
 * helper that repairs the positions behind the gap. The index stores positions, not pointers, so
 * growth and copying leave it valid. The two-dimensional array stands apart as one flat vector
 * addressed by row and column.
 */
#pragma once
// Containers with the iteration order the saves store: maps and sets keep the
// order of insertion; a two-dimensional array is rows of columns.
#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

namespace detail {
// Takes the entry of key out of an insertion-ordered list and its index,
// moving the later entries' positions down by one.
template <class Items, class Index, class Key>
bool EraseOrdered(Items& items, Index& index, const Key& key) {
    // The key is read only in this lookup, so it may refer to an element of the very list being
    // erased from.
    auto it = index.find(key);
    if (it == index.end()) return false;
    // Copied out because erasing the index entry invalidates the iterator. With A, B, C at 0, 1,
    // 2, erasing B makes the loop below turn C's 2 into 1. That loop visits the entire index, so
    // even erasing the last element costs time in proportion to the size.
    size_t at = it->second;
    index.erase(it);
    items.erase(items.begin() + static_cast<ptrdiff_t>(at));
    for (auto& [k, pos] : index)
        if (pos > at) --pos;
    return true;
}
}  // namespace detail

// Insertion-ordered map. Erasing keeps the order of the others.
template <class K, class V>
class OrderedMap {
public:
    using value_type = std::pair<K, V>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    OrderedMap() = default;
    // A repeated key keeps its first place and takes the last value: {a,1}, {b,2}, {a,3} gives
    // a=3, b=2.
    OrderedMap(std::initializer_list<value_type> init) {
        for (auto& kv : init) insert_or_assign(kv.first, kv.second);
    }

    size_t size() const { return _items.size(); }
    bool empty() const { return _items.empty(); }
    // Mutable iteration exposes the key too. Change just the value: an altered key would no longer
    // match its index entry.
    iterator begin() { return _items.begin(); }
    iterator end() { return _items.end(); }
    const_iterator begin() const { return _items.begin(); }
    const_iterator end() const { return _items.end(); }

    bool contains(const K& k) const { return _index.count(k) != 0; }
    iterator find(const K& k) {
        auto it = _index.find(k);
        return it == _index.end() ? end() : begin() + static_cast<ptrdiff_t>(it->second);
    }
    const_iterator find(const K& k) const {
        auto it = _index.find(k);
        return it == _index.end() ? end() : begin() + static_cast<ptrdiff_t>(it->second);
    }
    // Null when the key is absent. The pointer leads into the vector, so adding or erasing a key
    // may leave it dangling.
    V* get(const K& k) {
        auto it = find(k);
        return it == end() ? nullptr : &it->second;
    }
    const V* get(const K& k) const {
        auto it = find(k);
        return it == end() ? nullptr : &it->second;
    }
    V& at(const K& k) {
        if (V* v = get(k)) return *v;
        throw std::out_of_range("OrderedMap::at: no such key");
    }
    const V& at(const K& k) const {
        if (const V* v = get(k)) return *v;
        throw std::out_of_range("OrderedMap::at: no such key");
    }
    // Adds a default value at the end when the key is new.
    V& operator[](const K& k) {
        if (V* v = get(k)) return *v;
        _index.emplace(k, _items.size());
        _items.emplace_back(k, V{});
        return _items.back().second;
    }
    V& insert_or_assign(const K& k, V v) {
        V& slot = (*this)[k];
        slot = std::move(v);
        return slot;
    }
    // False (and nothing changed) when the key is present.
    bool try_add(const K& k, V v) {
        // Has to come before the two appends: emplace would ignore a present key, but the vector
        // would still gain a second entry that no lookup reaches.
        if (contains(k)) return false;
        _index.emplace(k, _items.size());
        _items.emplace_back(k, std::move(v));
        return true;
    }
    bool erase(const K& k) { return detail::EraseOrdered(_items, _index, k); }
    void clear() {
        _items.clear();
        _index.clear();
    }
    // Order counts: the same pairs inserted in another order compare unequal.
    friend bool operator==(const OrderedMap& a, const OrderedMap& b) { return a._items == b._items; }

private:
    std::vector<value_type> _items;
    std::unordered_map<K, size_t> _index;
};

// Insertion-ordered set.
template <class T>
class OrderedSet {
public:
    using const_iterator = typename std::vector<T>::const_iterator;

    OrderedSet() = default;
    OrderedSet(std::initializer_list<T> init) {
        for (auto& v : init) insert(v);
    }

    size_t size() const { return _items.size(); }
    bool empty() const { return _items.empty(); }
    const_iterator begin() const { return _items.begin(); }
    const_iterator end() const { return _items.end(); }
    bool contains(const T& v) const { return _index.count(v) != 0; }
    // True when the value was new.
    bool insert(const T& v) {
        // One call both tests for the value and records its position, which is the slot push_back
        // fills next.
        if (!_index.emplace(v, _items.size()).second) return false;
        _items.push_back(v);
        return true;
    }
    bool erase(const T& v) { return detail::EraseOrdered(_items, _index, v); }
    void clear() {
        _items.clear();
        _index.clear();
    }
    const std::vector<T>& items() const { return _items; }
    friend bool operator==(const OrderedSet& a, const OrderedSet& b) { return a._items == b._items; }

private:
    std::vector<T> _items;
    std::unordered_map<T, size_t> _index;
};

// A rectangular table: element (x, y) is row x, column y.
template <class T>
class Array2D {
public:
    Array2D() = default;
    // Negative sizes become 0. _data can use _rows and _cols because they are declared before it,
    // and widening to size_t first keeps the product from overflowing int.
    Array2D(int rows, int cols, T fill = T{})
        : _rows(std::max(rows, 0)), _cols(std::max(cols, 0)), _data(static_cast<size_t>(_rows) * _cols, fill) {}

    int Rows() const { return _rows; }
    int Cols() const { return _cols; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < _rows && y < _cols; }
    // Unchecked: in a 3 by 4 table, (0, 4) silently reaches element (1, 0). Use at() when a
    // coordinate may lie outside.
    T& operator()(int x, int y) { return _data[Index(x, y)]; }
    const T& operator()(int x, int y) const { return _data[Index(x, y)]; }
    T& at(int x, int y) {
        if (!Contains(x, y)) throw std::out_of_range("Array2D::at: outside the table");
        return (*this)(x, y);
    }
    const T& at(int x, int y) const {
        if (!Contains(x, y)) throw std::out_of_range("Array2D::at: outside the table");
        return (*this)(x, y);
    }
    friend bool operator==(const Array2D&, const Array2D&) = default;

private:
    // Row by row: in a 3 by 4 table, (2, 1) is 2 * 4 + 1 = 9.
    size_t Index(int x, int y) const { return static_cast<size_t>(x) * static_cast<size_t>(_cols) + static_cast<size_t>(y); }
    int _rows = 0, _cols = 0;
    std::vector<T> _data;
};
