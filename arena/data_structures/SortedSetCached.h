/*
 * Adding and removing each restructure the tree in a single descent, so nodes need no parent link;
 * the walk carries the last few ancestors in local variables instead. Lookups follow the comparer
 * down from the root, while ordered walks and clearing use a borrowed stack in place of recursion.
 * Between operations the root is black, no red node has a red child, and each path down crosses
 * equally many black nodes. The pools are shared by all sets of one item type and take no lock, so
 * such sets must not be used concurrently.
 */
#pragma once
// Red-black sorted set of distinct items whose nodes and traversal stacks
// come from process-wide pools per item type, so that filling and emptying
// it every tick allocates nothing once the pools have grown. Top-down
// insertion and deletion (2-3-4 tree view).
#include <cstddef>
#include <vector>

namespace DataStructures {

// A negative result puts a before b and a positive one after it. Zero makes them the same item to
// the set, so the second is not added. The order of stored items must not change while they are in
// the set, or searches go down the wrong side.
template <typename T>
class IComparer {
public:
    virtual ~IComparer() = default;
    virtual int Compare(const T& a, const T& b) const = 0;
};

template <typename T>
class DefaultComparer final : public IComparer<T> {
public:
    // Needs only operator<; two items that are not less than each other count as equal.
    int Compare(const T& a, const T& b) const override { return a < b ? -1 : (b < a ? 1 : 0); }
    static const DefaultComparer& Instance() {
        static const DefaultComparer instance;
        return instance;
    }
};

template <typename T>
class SortedSetCached {
public:
    // The double rotations lift a grandchild: RightLeft takes the left child of the right child,
    // LeftRight the mirror image.
    enum class TreeRotation { LeftRotation = 1, RightRotation = 2, RightLeftRotation = 3, LeftRightRotation = 4 };

    class Node {
    public:
        explicit Node(const T& item) : IsRed(true), Item(item) {}
        Node(const T& item, bool isRed) : IsRed(isRed), Item(item) {}

        // Red ties the node to its black parent as one 2-3-4 tree node. A black node with no red
        // child is thus a 2-node, and one with two red children a 4-node.
        bool IsRed;
        T Item;
        Node* Left = nullptr;
        Node* Right = nullptr;

        static Node* GetNodeFromPool(const T& item, bool isRed) {
            auto& pool = NodesPool();
            if (pool.empty()) return new Node(item, isRed);
            Node* n = pool.back();
            pool.pop_back();
            // Only item and colour are written here; the links are already null because
            // DisposeToPool cut them. The item is assigned, not constructed, so T must be
            // copy-assignable.
            n->Item = item;
            n->IsRed = isRed;
            return n;
        }
        // The item is left in place, as the pool only recycles the node.
        static void DisposeToPool(Node* node) {
            node->Left = nullptr;
            node->Right = nullptr;
            NodesPool().push_back(node);
        }
        static std::size_t PoolSize() { return NodesPool().size(); }

    private:
        // Held through a pointer so that the pooled nodes stay reachable at exit.
        static std::vector<Node*>& NodesPool() {
            static auto* pool = new std::vector<Node*>();
            return *pool;
        }
    };

    using NodeStack = std::vector<Node*>;

    // In-order walk over an explicit pooled stack. A value type: a copy shares
    // the stack of its original, and only one copy is walked and disposed.
    class Enumerator {
    public:
        // The depth is at most twice the base-two logarithm of Count + 1, which sets the capacity:
        // 7 items give 2 * 4 = 8. The stack holds raw node pointers, so the set must neither
        // change nor go away during the walk.
        explicit Enumerator(const SortedSetCached& set, bool reverse = false)
            : tree(&set), stack(GetStack(2 * log2(set.Count() + 1))), reverse(reverse) {
            Intialize();
        }

        bool MoveNext() {
            if (stack->empty()) {
                current = nullptr;
                return false;
            }
            // The top of the stack is the next node in order. Its far subtree comes straight after
            // it, so that child and its chain towards the near side are pushed now.
            current = stack->back();
            stack->pop_back();
            Node* node = reverse ? current->Left : current->Right;
            while (node != nullptr) {
                stack->push_back(node);
                node = reverse ? node->Right : node->Left;
            }
            return true;
        }

        // Before the first MoveNext and after the last one this is a default-constructed T.
        T Current() const { return current != nullptr ? current->Item : T{}; }

        void Reset() {
            stack->clear();
            Intialize();
        }

        // Has to be called once to give the stack back, as there is no destructor that does it.
        // The enumerator cannot be walked or reset afterwards, since its stack is null.
        void Dispose() {
            DisposeStack(stack);
            stack = nullptr;
        }

        static NodeStack* GetStack(int capacity) {
            auto& pool = StacksPool();
            if (!pool.empty()) {
                // A reused stack ignores the requested capacity and simply grows if a deeper tree
                // needs it.
                NodeStack* s = pool.back();
                pool.pop_back();
                return s;
            }
            auto* s = new NodeStack();
            s->reserve(static_cast<std::size_t>(capacity > 0 ? capacity : 0));
            return s;
        }

        static void DisposeStack(NodeStack* s) {
            // Clearing keeps the vector's capacity, which is what makes reuse free of allocation.
            s->clear();
            StacksPool().push_back(s);
        }

        static std::size_t StacksPoolSize() { return StacksPool().size(); }

        const NodeStack* Stack() const { return stack; }

    private:
        // Stacks the path from the root to the smallest item, or to the largest in reverse, so
        // that the first MoveNext pops it.
        void Intialize() {
            current = nullptr;
            Node* node = tree->root;
            while (node != nullptr) {
                stack->push_back(node);
                node = reverse ? node->Right : node->Left;
            }
        }

        static std::vector<NodeStack*>& StacksPool() {
            static auto* pool = new std::vector<NodeStack*>();
            return *pool;
        }

        const SortedSetCached* tree;
        NodeStack* stack;
        Node* current = nullptr;
        bool reverse;
    };

    SortedSetCached() : Comparer(&DefaultComparer<T>::Instance()) {}
    explicit SortedSetCached(const IComparer<T>* comparer)
        : Comparer(comparer != nullptr ? comparer : &DefaultComparer<T>::Instance()) {}
    // Hands the nodes to the shared pool instead of deleting them, so other sets of this item type
    // can take them.
    ~SortedSetCached() { Clear(); }
    SortedSetCached(const SortedSetCached&) = delete;
    SortedSetCached& operator=(const SortedSetCached&) = delete;

    // The ordering; not owned.
    const IComparer<T>* Comparer;

    int Count() const { return count; }
    bool IsReadOnly() const { return false; }

    bool Add(const T& item) { return AddIfNotPresent(item); }
    bool Remove(const T& item) { return DoRemove(item); }
    bool Contains(const T& item) const { return FindNode(item) != nullptr; }

    // On an empty set these return the item of the previous Min or Max call.
    T Min() {
        // RecordFirst stops the walk at its first node, so this costs one descent. It stores the
        // item in a member, which is why Min and Max are not const.
        InOrderTreeWalk([this](Node* n) { return RecordFirst(n); }, false);
        return _lastReturnedValueFromTreeWalkPredicate;
    }
    T Max() {
        InOrderTreeWalk([this](Node* n) { return RecordFirst(n); }, true);
        return _lastReturnedValueFromTreeWalkPredicate;
    }

    void Clear() { Clear([](const T&) {}); }

    // Depth-first, root first, right child before left; every node back to the pool.
    template <typename Action>
    void Clear(Action&& onEveryNode) {
        if (root != nullptr) {
            NodeStack* s = Enumerator::GetStack(count);
            s->push_back(root);
            while (!s->empty()) {
                Node* n = s->back();
                s->pop_back();
                onEveryNode(n->Item);
                // The children must be stacked before the node is disposed, because disposal
                // clears both links. The callback runs while the tree is half taken apart, so it
                // must not touch this set.
                if (n->Left != nullptr) s->push_back(n->Left);
                if (n->Right != nullptr) s->push_back(n->Right);
                Node::DisposeToPool(n);
            }
            Enumerator::DisposeStack(s);
        }
        root = nullptr;
        count = 0;
    }

    // Stops as soon as the callback answers false; true when the walk completed.
    template <typename Walk>
    bool InOrderTreeWalk(Walk&& action, bool reverse = false) const {
        // An empty set counts as a completed walk, and the callback is not called.
        if (root == nullptr) return true;
        NodeStack* s = Enumerator::GetStack(2 * log2(count + 1));
        Node* current = root;
        while (current != nullptr) {
            s->push_back(current);
            current = reverse ? current->Right : current->Left;
        }
        bool completed = true;
        while (!s->empty()) {
            current = s->back();
            s->pop_back();
            // The callback must not add or remove items, because the stack points into the tree.
            // Stopping leaves the loop rather than returning, so that the stack still goes back to
            // its pool.
            if (!action(current)) {
                completed = false;
                break;
            }
            Node* node = reverse ? current->Left : current->Right;
            while (node != nullptr) {
                s->push_back(node);
                node = reverse ? node->Right : node->Left;
            }
        }
        Enumerator::DisposeStack(s);
        return completed;
    }

    Enumerator GetEnumerator() const { return Enumerator(*this); }

    void CopyTo(std::vector<T>& array, int index, int maxCount) const {
        int written = 0;
        InOrderTreeWalk([&](Node* n) {
            // Tested before writing, so a maxCount of 0 copies nothing. The array is not resized:
            // it must already have room from index on for the smaller of maxCount and the count.
            if (written >= maxCount) return false;
            array[static_cast<std::size_t>(index + written)] = n->Item;
            ++written;
            return true;
        });
    }
    void CopyTo(std::vector<T>& array, int index) const { CopyTo(array, index, count); }
    void CopyTo(std::vector<T>& array) const { CopyTo(array, 0, count); }
    std::vector<T> ToArray() const {
        std::vector<T> out(static_cast<std::size_t>(count));
        CopyTo(out);
        return out;
    }

    Node* FindNode(const T& item) const {
        Node* current = root;
        while (current != nullptr) {
            const int order = Comparer->Compare(item, current->Item);
            if (order == 0) return current;
            current = order < 0 ? current->Left : current->Right;
        }
        return nullptr;
    }

    Node* FindRange(const T& from, const T& to) const { return FindRange(from, to, true, true); }
    // Returns the topmost node inside the bounds, not the smallest one. With root 5 over 3 and 8,
    // the range 4 to 9 gives 5, while 6 to 9 steps right and gives 8. Both bounds are inclusive,
    // and an inactive one does not limit its side.
    Node* FindRange(const T& from, const T& to, bool lowerBoundActive, bool upperBoundActive) const {
        Node* current = root;
        while (current != nullptr) {
            if (lowerBoundActive && Comparer->Compare(from, current->Item) > 0) {
                current = current->Right;
            } else if (upperBoundActive && Comparer->Compare(to, current->Item) < 0) {
                current = current->Left;
            } else {
                return current;
            }
        }
        return nullptr;
    }

    // Number of binary digits: log2(1) = 1, log2(4) = 3, log2(0) = 0.
    static int log2(int value) {
        int c = 0;
        // Shifting as unsigned brings in zeros from the left, so the loop ends for a negative
        // value too.
        auto v = static_cast<unsigned>(value);
        while (v > 0) {
            ++c;
            v >>= 1;
        }
        return c;
    }

    const Node* Root() const { return root; }

private:
    bool RecordFirst(Node* n) {
        _lastReturnedValueFromTreeWalkPredicate = n->Item;
        return false;
    }

    // Splits each 4-node met on the way down, so the parent at the bottom has room for one more
    // item and nothing has to be passed back up. Adding 1, 2, 3 gives black 2 over red 1 and 3;
    // adding 4 splits that root, hangs red 4 under black 3 and paints the root black again.
    bool AddIfNotPresent(const T& item) {
        if (root == nullptr) {
            root = Node::GetNodeFromPool(item, false);
            count = 1;
            return true;
        }
        Node* current = root;
        Node* parent = nullptr;
        Node* grandParent = nullptr;
        Node* greatGrandParent = nullptr;
        int order = 0;
        while (current != nullptr) {
            order = Comparer->Compare(item, current->Item);
            if (order == 0) {
                // Splitting the root on the way down may have left it red, so even a refused
                // duplicate has to restore its colour.
                root->IsRed = false;
                return false;
            }
            if (Is4Node(current)) {
                Split4Node(current);
                // The split turned current red, which breaks the rule if its parent is red as
                // well. A red parent is not the root here, so grandParent exists.
                if (IsRed(parent)) InsertionBalance(current, parent, grandParent, greatGrandParent);
            }
            greatGrandParent = grandParent;
            grandParent = parent;
            parent = current;
            current = order < 0 ? current->Left : current->Right;
        }
        // A new node starts red because that leaves the number of black nodes on its path
        // unchanged; only two reds in a row may need repair.
        Node* node = Node::GetNodeFromPool(item, true);
        if (order > 0) {
            parent->Right = node;
        } else {
            parent->Left = node;
        }
        if (parent->IsRed) InsertionBalance(node, parent, grandParent, greatGrandParent);
        root->IsRed = false;
        ++count;
        return true;
    }

    // Makes sure on the way down that the current node is no longer a 2-node before stepping past
    // it, so a node can be unlinked at the bottom without shortening a black path. The tree is
    // restructured like this even when the item turns out to be absent.
    bool DoRemove(const T& item) {
        if (root == nullptr) return false;
        Node* current = root;
        Node* parent = nullptr;
        Node* grandParent = nullptr;
        Node* match = nullptr;
        Node* parentOfMatch = nullptr;
        bool foundMatch = false;
        while (current != nullptr) {
            if (Is2Node(current)) {
                if (parent == nullptr) {
                    // The root has no sibling to borrow from, so it is made red for the descent;
                    // the end of the method paints it black again.
                    current->IsRed = true;
                } else {
                    Node* sibling = GetSibling(current, parent);
                    // A red sibling cannot lend or merge directly. Rotating it above the parent
                    // gives current a black sibling, the old one's nearer child, and turns the
                    // parent red.
                    if (sibling->IsRed) {
                        if (parent->Right == sibling) {
                            RotateLeft(parent);
                        } else {
                            RotateRight(parent);
                        }
                        parent->IsRed = true;
                        sibling->IsRed = false;
                        ReplaceChildOfNodeOrRoot(grandParent, parent, sibling);
                        grandParent = sibling;
                        // A rotation can push the matched node one level down. Its recorded parent
                        // must follow, or ReplaceNode would later hang the replacement in the
                        // wrong place.
                        if (parent == match) parentOfMatch = sibling;
                        sibling = parent->Left == current ? parent->Right : parent->Left;
                    }
                    if (Is2Node(sibling)) {
                        // Neither side has an item to spare, so the red parent comes down and
                        // joins both children as one 4-node.
                        Merge2Nodes(parent);
                    } else {
                        const TreeRotation rotation = RotationNeeded(parent, current, sibling);
                        Node* newGrandParent = Rotate(parent, rotation);
                        // The new top takes over the old parent's colour, so nothing changes for
                        // the nodes above. The parent turns black and current red, which gives
                        // current's side the item borrowed from the sibling.
                        newGrandParent->IsRed = parent->IsRed;
                        parent->IsRed = false;
                        current->IsRed = true;
                        ReplaceChildOfNodeOrRoot(grandParent, parent, newGrandParent);
                        if (parent == match) parentOfMatch = newGrandParent;
                        grandParent = newGrandParent;
                    }
                }
            }
            // After the match, walk to its in-order successor.
            const int order = foundMatch ? -1 : Comparer->Compare(item, current->Item);
            if (order == 0) {
                foundMatch = true;
                match = current;
                parentOfMatch = parent;
            }
            grandParent = parent;
            parent = current;
            // At the match itself order is 0 and the step goes right; after that it is held at -1
            // and goes left, which ends at the next larger item.
            current = order < 0 ? current->Left : current->Right;
        }
        if (match != nullptr) {
            // When the loop ends, parent is the last node visited, either the successor or the
            // match itself, and grandParent is the node above it.
            ReplaceNode(match, parentOfMatch, parent, grandParent);
            Node::DisposeToPool(match);
            --count;
        }
        // Removing the only item leaves no root to paint.
        if (root != nullptr) root->IsRed = false;
        return foundMatch;
    }

    static bool IsRed(const Node* n) { return n != nullptr && n->IsRed; }
    static bool IsBlack(const Node* n) { return n != nullptr && !n->IsRed; }
    static bool IsNullOrBlack(const Node* n) { return n == nullptr || !n->IsRed; }
    // Missing children count as black, so a lone black leaf is a 2-node.
    static bool Is2Node(const Node* n) { return IsBlack(n) && IsNullOrBlack(n->Left) && IsNullOrBlack(n->Right); }
    static bool Is4Node(const Node* n) { return IsRed(n->Left) && IsRed(n->Right); }
    static Node* GetSibling(Node* node, Node* parent) { return parent->Left == node ? parent->Right : parent->Left; }
    // Moves the middle item up into the parent's 2-3-4 node: black 5 over red 3 and 7 becomes red
    // 5 over black 3 and 7, with the same number of blacks on each path. Merge2Nodes is the
    // reverse.
    static void Split4Node(Node* n) {
        n->IsRed = true;
        n->Left->IsRed = false;
        n->Right->IsRed = false;
    }
    static void Merge2Nodes(Node* parent) {
        parent->IsRed = false;
        parent->Left->IsRed = true;
        parent->Right->IsRed = true;
    }
    // The rotations return the new top and change neither colours nor the link from above; the
    // caller has to see to both. The inner subtree changes sides, which keeps the order.
    static Node* RotateLeft(Node* node) {
        Node* x = node->Right;
        node->Right = x->Left;
        x->Left = node;
        return x;
    }
    static Node* RotateRight(Node* node) {
        Node* x = node->Left;
        node->Left = x->Right;
        x->Right = node;
        return x;
    }
    // With 5 over left child 2 and its right child 4, node 4 comes out on top with 2 to its left
    // and 5 to its right. The former children of 4 go to the right of 2 and the left of 5.
    static Node* RotateLeftRight(Node* node) {
        Node* child = node->Left;
        Node* grandChild = child->Right;
        node->Left = grandChild->Right;
        grandChild->Right = node;
        child->Right = grandChild->Left;
        grandChild->Left = child;
        return grandChild;
    }
    static Node* RotateRightLeft(Node* node) {
        Node* child = node->Right;
        Node* grandChild = child->Left;
        node->Right = grandChild->Left;
        grandChild->Left = node;
        child->Left = grandChild->Right;
        grandChild->Right = child;
        return grandChild;
    }
    // Called only when the sibling has a red child, which is the item to borrow. A red child on
    // the far side from current needs one rotation, one on the near side needs two.
    static TreeRotation RotationNeeded(Node* parent, Node* current, Node* sibling) {
        if (IsRed(sibling->Left)) {
            return parent->Left == current ? TreeRotation::RightLeftRotation : TreeRotation::RightRotation;
        }
        return parent->Left == current ? TreeRotation::LeftRotation : TreeRotation::LeftRightRotation;
    }
    static Node* Rotate(Node* node, TreeRotation rotation) {
        switch (rotation) {
            case TreeRotation::RightRotation:
                // The sibling moves up to the top, so its outer red child turns black to fill the
                // sibling's place on that side. In the double rotations the red grandchild itself
                // moves up, and the sibling stays black.
                node->Left->Left->IsRed = false;
                return RotateRight(node);
            case TreeRotation::LeftRotation:
                node->Right->Right->IsRed = false;
                return RotateLeft(node);
            case TreeRotation::RightLeftRotation:
                return RotateRightLeft(node);
            case TreeRotation::LeftRightRotation:
                return RotateLeftRight(node);
        }
        return node;
    }

    // Repairs a red current under a red parent by lifting the middle of the three items. If both
    // lean the same way the parent goes up with one rotation, otherwise current goes up with two.
    void InsertionBalance(Node* current, Node*& parent, Node* grandParent, Node* greatGrandParent) {
        const bool parentIsOnRight = grandParent->Right == parent;
        const bool currentIsOnRight = parent->Right == current;
        Node* newChildOfGreatGrandParent;
        if (parentIsOnRight == currentIsOnRight) {
            newChildOfGreatGrandParent = currentIsOnRight ? RotateLeft(grandParent) : RotateRight(grandParent);
        } else {
            newChildOfGreatGrandParent = currentIsOnRight ? RotateLeftRight(grandParent) : RotateRightLeft(grandParent);
            // After a double rotation current sits directly below greatGrandParent. The parent is
            // passed by reference so that the caller's descent goes on with the right ancestor.
            parent = greatGrandParent;
        }
        // The black moves from the old top to the new one, so paths through this part keep their
        // black count.
        grandParent->IsRed = true;
        newChildOfGreatGrandParent->IsRed = false;
        ReplaceChildOfNodeOrRoot(greatGrandParent, grandParent, newChildOfGreatGrandParent);
    }

    void ReplaceChildOfNodeOrRoot(Node* parent, Node* child, Node* newChild) {
        // No parent means that the child was the root, so the root pointer itself is changed.
        if (parent != nullptr) {
            if (parent->Left == child) {
                parent->Left = newChild;
            } else {
                parent->Right = newChild;
            }
        } else {
            root = newChild;
        }
    }

    // Relinks nodes instead of copying items, so the removed node can go to the pool. Removing 2
    // from black 2 over red 1 and 3 puts 3 in its place, with 1 on its left and the colour black.
    void ReplaceNode(Node* match, Node* parentOfMatch, Node* successor, Node* parentOfSuccessor) {
        if (successor == match) {
            successor = match->Left;  // the match had no right child
        } else {
            // The successor leaves its place or takes another colour, so its right child turns
            // black to keep the black count on that path.
            if (successor->Right != nullptr) successor->Right->IsRed = false;
            // A successor directly below the match keeps its own right subtree. One further down
            // first leaves that subtree to its parent and then takes the match's right side.
            if (parentOfSuccessor != match) {
                parentOfSuccessor->Left = successor->Right;
                successor->Right = match->Right;
            }
            successor->Left = match->Left;
        }
        // Taking the match's colour keeps the balance at the match's old position.
        if (successor != nullptr) successor->IsRed = match->IsRed;
        ReplaceChildOfNodeOrRoot(parentOfMatch, match, successor);
    }

    Node* root = nullptr;
    int count = 0;
    // Holds a copy of the item, so it survives the removal of its node.
    T _lastReturnedValueFromTreeWalkPredicate{};
};

}  // namespace DataStructures
