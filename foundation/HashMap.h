#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

// The program's string hash: (length * 13 + 5 * c) mod buckets, where c is
// the byte at index length / 2 read as a signed 8-bit number. The result
// before the modulo is computed in unsigned 32-bit arithmetic.
struct StringHash
{
    uint32_t operator()(const std::string& s) const
    {
        uint32_t n = static_cast<uint32_t>(s.size());
        int32_t c = s.empty() ? 0 : static_cast<int8_t>(s[s.size() / 2]);
        return n * 13u + 5u * static_cast<uint32_t>(c);
    }
};

template <class K>
struct HashOf
{
    uint32_t operator()(const K& key) const { return key.hash(); }
};

template <>
struct HashOf<std::string> : StringHash
{
};

// The hash of the look-up beside the buckets: for names a hash of every
// byte, since the program's own gives whole families of names (same
// length, same middle byte) one bucket; for other keys their own.
template <class K, class H>
struct IndexHash
{
    size_t operator()(const K& key) const { return H()(key); }
};

template <class H>
struct IndexHash<std::string, H>
{
    size_t operator()(const std::string& key) const { return std::hash<std::string>()(key); }
};

// Chained hash table whose iteration order is part of the program's
// behaviour (saved configuration, binding lines, resource lists): buckets
// ascending, each chain from its head, new keys linked in at the head.
// Starts at 193 buckets and grows along a fixed list of primes whenever an
// insertion would make the element count exceed the bucket count.
//
// The buckets only keep that order. Keys are found through an index beside
// them, and chains are linked both ways, so that names sharing a bucket (a
// pack directory of thousands of them) cost no walk along the chain.
template <class K, class V, class H = HashOf<K>, class Eq = std::equal_to<K>>
class HashMap
{
    struct Node
    {
        Node* next;
        Node* prev;  // null at the head of its chain
        std::pair<const K, V> value;
        Node(const K& k, const V& v) : next(nullptr), prev(nullptr), value(k, v) {}
    };

    // The index holds the nodes' own keys, by address.
    struct KeyHash
    {
        size_t operator()(const K* key) const { return IndexHash<K, H>()(*key); }
    };
    struct KeyEq
    {
        bool operator()(const K* a, const K* b) const { return Eq()(*a, *b); }
    };
    using Index = std::unordered_map<const K*, Node*, KeyHash, KeyEq>;

public:
    using value_type = std::pair<const K, V>;

    class iterator
    {
    public:
        iterator() = default;
        value_type& operator*() const { return node_->value; }
        value_type* operator->() const { return &node_->value; }
        iterator& operator++()
        {
            node_ = map_->nextNode(node_);
            return *this;
        }
        bool operator==(const iterator& o) const { return node_ == o.node_; }
        bool operator!=(const iterator& o) const { return node_ != o.node_; }

    private:
        friend class HashMap;
        iterator(const HashMap* map, Node* node) : map_(map), node_(node) {}
        const HashMap* map_ = nullptr;
        Node* node_ = nullptr;
    };
    using const_iterator = iterator;

    explicit HashMap(size_t hint = 100) : buckets_(nextPrime(hint), nullptr) {}
    ~HashMap() { clear(); }

    HashMap(const HashMap& other) : buckets_(other.buckets_.size(), nullptr) { copyFrom(other); }
    HashMap& operator=(const HashMap& other)
    {
        if (this != &other) {
            clear();
            buckets_.assign(other.buckets_.size(), nullptr);
            copyFrom(other);
        }
        return *this;
    }

    iterator begin() const { return iterator(this, firstFrom(0)); }
    iterator end() const { return iterator(this, nullptr); }

    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    size_t bucket_count() const { return buckets_.size(); }

    iterator find(const K& key) const { return iterator(this, nodeOf(key)); }

    size_t count(const K& key) const { return find(key) != end() ? 1 : 0; }

    // Find-or-insert; grows first, even when the key is present.
    V& operator[](const K& key) { return insertIfAbsent(key, V()).first->second; }

    std::pair<iterator, bool> insert(const value_type& v)
    {
        return insertIfAbsent(v.first, v.second);
    }

    size_t erase(const K& key)
    {
        Node* dead = nodeOf(key);
        if (dead == nullptr) {
            return 0;
        }
        index_.erase(&dead->value.first);
        if (dead->prev) {
            dead->prev->next = dead->next;
        } else {
            buckets_[bucketOf(key, buckets_.size())] = dead->next;
        }
        if (dead->next) {
            dead->next->prev = dead->prev;
        }
        delete dead;
        count_--;
        return 1;
    }

    void erase(iterator it)
    {
        if (it.node_) {
            erase(it.node_->value.first);
        }
    }

    void clear()
    {
        index_.clear();
        for (Node*& head : buckets_) {
            while (head) {
                Node* next = head->next;
                delete head;
                head = next;
            }
        }
        count_ = 0;
    }

    // First prime of the fixed list that is not below n.
    static size_t nextPrime(size_t n)
    {
        static const unsigned long primes[] = {
            53ul,        97ul,         193ul,        389ul,       769ul,       1543ul,
            3079ul,      6151ul,       12289ul,      24593ul,     49157ul,     98317ul,
            196613ul,    393241ul,     786433ul,     1572869ul,   3145739ul,   6291469ul,
            12582917ul,  25165843ul,   50331653ul,   100663319ul, 201326611ul, 402653189ul,
            805306457ul, 1610612741ul, 3221225473ul, 4294967291ul};
        for (unsigned long p : primes) {
            if (p >= n) {
                return p;
            }
        }
        return primes[sizeof(primes) / sizeof(primes[0]) - 1];
    }

private:
    static size_t bucketOf(const K& key, size_t buckets)
    {
        return static_cast<size_t>(H()(key)) % buckets;
    }

    Node* nodeOf(const K& key) const
    {
        auto it = index_.find(&key);
        return it == index_.end() ? nullptr : it->second;
    }

    static void linkAtHead(Node*& head, Node* node)
    {
        node->prev = nullptr;
        node->next = head;
        if (head) {
            head->prev = node;
        }
        head = node;
    }

    std::pair<iterator, bool> insertIfAbsent(const K& key, const V& value)
    {
        resize(count_ + 1);
        if (Node* n = nodeOf(key)) {
            return {iterator(this, n), false};
        }
        Node* node = new Node(key, value);
        linkAtHead(buckets_[bucketOf(key, buckets_.size())], node);
        index_.emplace(&node->value.first, node);
        count_++;
        return {iterator(this, node), true};
    }

    void resize(size_t hint)
    {
        size_t old = buckets_.size();
        if (hint <= old) {
            return;
        }
        size_t n = nextPrime(hint);
        if (n <= old) {
            return;
        }
        std::vector<Node*> fresh(n, nullptr);
        for (size_t b = 0; b < old; b++) {
            Node* node = buckets_[b];
            while (node) {
                Node* next = node->next;
                linkAtHead(fresh[bucketOf(node->value.first, n)], node);
                node = next;
            }
            buckets_[b] = nullptr;
        }
        buckets_.swap(fresh);
    }

    Node* firstFrom(size_t bucket) const
    {
        for (size_t b = bucket; b < buckets_.size(); b++) {
            if (buckets_[b]) {
                return buckets_[b];
            }
        }
        return nullptr;
    }

    Node* nextNode(Node* node) const
    {
        if (node->next) {
            return node->next;
        }
        return firstFrom(bucketOf(node->value.first, buckets_.size()) + 1);
    }

    // Keeps the other map's order: chains are rebuilt tail first.
    void copyFrom(const HashMap& other)
    {
        for (size_t b = 0; b < other.buckets_.size(); b++) {
            std::vector<Node*> chain;
            for (Node* n = other.buckets_[b]; n; n = n->next) {
                chain.push_back(n);
            }
            for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
                Node* node = new Node((*it)->value.first, (*it)->value.second);
                linkAtHead(buckets_[b], node);
                index_.emplace(&node->value.first, node);
            }
        }
        count_ = other.count_;
    }

    std::vector<Node*> buckets_;
    Index index_;
    size_t count_ = 0;
};

// The pointer stored under key, or null; never inserts.
template <class K, class V, class H, class Eq>
V* findHash(const K& key, const HashMap<K, V*, H, Eq>& map)
{
    auto it = map.find(key);
    return it == map.end() ? nullptr : it->second;
}
