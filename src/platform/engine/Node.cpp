// Scene-graph node: hierarchy, z-order, transforms, colour cascade, and the action/timer front end.
#include "platform/engine/Node.h"

#include "platform/engine/ActionManager.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/TouchDispatcher.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

namespace engine {

namespace {
// Shared arrival counter: every add and reorder stamps the node with the next value.
uint64_t nextArrival() {
    static uint64_t counter = 0;
    return ++counter;
}
} // namespace

RefPtr<Node> Node::create() { return makeRef<Node>(); }

Node::Node() = default;

Node::~Node() {
    // A child that is also held elsewhere outlives this node and must not keep a pointer to it.
    for (auto& child : children_) child->parent_ = nullptr;
    // Our own actions hold a reference to us, so none can remain; timers are keyed by pointer.
    Director* director = Director::getInstance();
    if (auto* scheduler = director->getScheduler()) scheduler->unscheduleAllForTarget(this);
    if (auto* touches = director->getTouchDispatcher()) touches->removeEventListenersForTarget(this);
}

void Node::addChild(RefPtr<Node> child) {
    // Keeps the z-order the child already has, read before std::move empties the pointer; a null
    // child is left for insertChild() to turn away.
    int z = child ? child->localZOrder_ : 0;
    insertChild(std::move(child), z);
}

void Node::addChild(RefPtr<Node> child, int localZOrder) { insertChild(std::move(child), localZOrder); }

void Node::addChild(RefPtr<Node> child, int localZOrder, int tag) {
    // Set before insertion, because insertChild() may call onEnter(), which can then read the tag.
    if (child) child->setTag(tag);
    insertChild(std::move(child), localZOrder);
}

void Node::addChild(RefPtr<Node> child, int localZOrder, const std::string& name) {
    if (child) child->setName(name);
    insertChild(std::move(child), localZOrder);
}

void Node::insertChild(RefPtr<Node> child, int localZOrder) {
    assert(child && "addChild of a null node");
    assert(child->parent_ == nullptr && "node already has a parent");
    // Where asserts are compiled out, a null or already parented child is silently ignored, so a
    // node has at most one parent.
    if (!child || child->parent_) return;
    child->parent_ = this;
    child->localZOrder_ = localZOrder;
    child->orderOfArrival_ = nextArrival();
    Node* raw = child.get();
    children_.push_back(std::move(child));
    drawOrderDirty_ = true;
    changed();
    // Comes last, once the child is linked and in children_, so that onEnter() can use the tree.
    // If this node is not running, its own onEnter() reaches the child later.
    if (running_) raw->onEnter();
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    // The parent may hold the last reference, so this node can be gone when the call returns; do
    // not touch its members afterwards.
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
    for (size_t i = 0; i < children_.size(); ++i) {
        if (children_[i].get() == child) {
            detachChild(i, cleanup);
            return;
        }
    }
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    while (!children_.empty()) detachChild(children_.size() - 1, cleanup);
}

void Node::detachChild(size_t index, bool cleanup) {
    RefPtr<Node> child = children_[index]; // keeps the child alive through onExit and cleanup
    child->changed();
    // onExit() and cleanup() run while parent_ is still set, so they can reach the parent. Without
    // cleanup, actions and timers stay registered, which suits a node that is to be added again.
    if (child->running_) child->onExit();
    if (cleanup) child->cleanup();
    child->parent_ = nullptr;
    children_.erase(children_.begin() + long(index));
    // drawOrder_ holds plain pointers; if it stayed marked as current, the next visit() would use
    // the removed child.
    drawOrderDirty_ = true;
}

void Node::reorderChild(Node* child, int localZOrder) {
    if (!child || child->parent_ != this) return;
    child->localZOrder_ = localZOrder;
    // A fresh stamp puts the child in front of siblings with equal z-order, even when its own is
    // unchanged: with A and B at 0, reordering A to 0 makes it draw after B.
    child->orderOfArrival_ = nextArrival();
    drawOrderDirty_ = true;
    changed();
}

void Node::setLocalZOrder(int z) {
    if (parent_) {
        parent_->reorderChild(this, z);
        return;
    }
    // Without a parent there is nothing to sort; addChild() without a z-order picks the value up
    // later.
    localZOrder_ = z;
}

// Looks at direct children only, in the order they were added; where several share a tag, the
// first one wins.
Node* Node::getChildByTag(int tag) const {
    for (const auto& child : children_)
        if (child->tag_ == tag) return child.get();
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (const auto& child : children_)
        if (child->name_ == name) return child.get();
    return nullptr;
}

// Sorts only after a change has set the dirty flag, and otherwise returns the cached vector. The
// pointers in it hold no references, so use them only until the children next change.
const std::vector<Node*>& Node::getChildrenInDrawOrder() const {
    if (!drawOrderDirty_) return drawOrder_;
    drawOrder_.clear();
    for (const auto& child : children_) drawOrder_.push_back(child.get());
    std::sort(drawOrder_.begin(), drawOrder_.end(), [](const Node* a, const Node* b) {
        if (a->localZOrder_ != b->localZOrder_) return a->localZOrder_ < b->localZOrder_;
        // Stamps differ between siblings, so the order is total and std::sort needs no stability.
        // Children with z 0 and stamp 5, z -1 and stamp 9, z 0 and stamp 3 come out as stamps 9,
        // 3, 5.
        return a->orderOfArrival_ < b->orderOfArrival_;
    });
    drawOrderDirty_ = false;
    return drawOrder_;
}

void Node::setPosition(Vec2 p) {
    if (p.x == position_.x && p.y == position_.y) return;
    position_ = p;
    changed();
}

void Node::setAnchorPoint(Vec2 anchor) {
    if (anchor.x != anchorPoint_.x || anchor.y != anchorPoint_.y) changed();
    anchorPoint_ = anchor;
    onContentChanged();
}

Vec2 Node::getAnchorPointInPoints() const {
    return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    ignoreAnchorPointForPosition_ = ignore;
    changed();
}

void Node::setContentSize(const Size& size) {
    if (!(size == contentSize_)) changed();
    contentSize_ = size;
    // The hook runs even for an unchanged size, and after the new one is stored.
    onContentChanged();
}

void Node::setScale(float sx, float sy) {
    if (sx == scaleX_ && sy == scaleY_) return;
    scaleX_ = sx;
    scaleY_ = sy;
    changed();
}

void Node::setRotation(float degrees) {
    if (degrees == rotation_) return;
    rotation_ = degrees;
    changed();
}

void Node::setVisible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    changed();
}

Affine Node::getNodeToParentTransform() const {
    // parent = T(position) * R * S * T(-anchor), where the anchor shift is dropped when the
    // anchor is ignored for positioning (then the position is the lower-left corner).
    Vec2 anchor = getAnchorPointInPoints();
    // y points up, so a clockwise turn is a negative angle: 90 degrees gives cos 0 and sin -1,
    // which sends (1, 0) to (0, -1).
    float radians = -rotation_ * std::numbers::pi_v<float> / 180.0f; // clockwise for positive angles
    float cs = std::cos(radians), sn = std::sin(radians);
    Affine t;
    t.a = cs * scaleX_;
    t.b = sn * scaleX_;
    t.c = -sn * scaleY_;
    t.d = cs * scaleY_;
    Vec2 origin = position_;
    // With size 100 by 40, anchor (0.5, 0.5) and position (10, 10), origin becomes (60, 30) and tx
    // = 60 - 50 = 10. Scaling and rotation still pivot on the anchor: scale 2 gives tx = 60 - 100
    // = -40.
    if (ignoreAnchorPointForPosition_) origin = origin + anchor;
    // Chooses the translation that maps the anchor point onto origin, whatever the rotation and
    // scale.
    t.tx = origin.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = origin.y - (t.b * anchor.x + t.d * anchor.y);
    return t;
}

Affine Node::getNodeToWorldTransform() const {
    Affine t = getNodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform() * t;
    return t;
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const {
    // If a scale of 0 on the way to the root makes the matrix singular, inverse() returns the
    // identity and worldPoint comes back unchanged.
    return getNodeToWorldTransform().inverse().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().applyToRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

Rect Node::getCascadeBoundingBox() const {
    // Works in world coordinates, unlike getBoundingBox(), which uses the parent's. A node without
    // size still adds its origin as a point. A hidden child leaves out its whole subtree, but this
    // node's own visibility is not checked.
    Rect box = getNodeToWorldTransform().applyToRect(Rect(0, 0, contentSize_.width, contentSize_.height));
    for (const auto& child : children_)
        if (child->visible_) box = box.unionWithRect(child->getCascadeBoundingBox());
    return box;
}

void Node::setOpacity(uint8_t opacity) {
    if (opacity == opacity_) return;
    opacity_ = opacity;
    changed();
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    cascadeOpacity_ = enabled;
    changed();
}

void Node::setCascadeColorEnabled(bool enabled) {
    cascadeColor_ = enabled;
    changed();
}

uint8_t Node::getDisplayedOpacity() const {
    // The recursion climbs only while each parent cascades. An opacity of 128 under a parent
    // displayed at 128 gives 128 * 128 / 255 = 64, rounded down; visit() does the same sum on its
    // way down the tree.
    if (!parent_ || !parent_->cascadeOpacity_) return opacity_;
    return uint8_t(opacity_ * parent_->getDisplayedOpacity() / 255);
}

void Node::setColor(Color3B color) {
    if (color == color_) return;
    color_ = color;
    changed();
}

Color3B Node::getDisplayedColor() const {
    if (!parent_ || !parent_->cascadeColor_) return color_;
    Color3B p = parent_->getDisplayedColor();
    return {uint8_t(color_.r * p.r / 255), uint8_t(color_.g * p.g / 255), uint8_t(color_.b * p.b / 255)};
}

Action* Node::runAction(RefPtr<Action> action) {
    // Read before the move empties action. The returned pointer holds no reference, so it is
    // usable only while something else keeps the action alive.
    Action* raw = action.get();
    Director::getInstance()->getActionManager()->addAction(std::move(action), this);
    return raw;
}

void Node::stopAllActions() { Director::getInstance()->getActionManager()->removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) { Director::getInstance()->getActionManager()->removeAction(action); }

void Node::stopActionByTag(int tag) { Director::getInstance()->getActionManager()->removeActionByTag(tag, this); }

void Node::stopAllActionsByTag(int tag) {
    Director::getInstance()->getActionManager()->removeAllActionsByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return Director::getInstance()->getActionManager()->getActionByTag(tag, this);
}

size_t Node::getNumberOfRunningActions() const {
    return Director::getInstance()->getActionManager()->getNumberOfRunningActionsInTarget(this);
}

void Node::schedule(TimerCallback callback, const std::string& key) { schedule(std::move(callback), 0, key); }

void Node::schedule(TimerCallback callback, float interval, const std::string& key) {
    schedule(std::move(callback), interval, kRepeatForever, 0, key);
}

void Node::schedule(TimerCallback callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    Director::getInstance()->getScheduler()->schedule(std::move(callback), this, interval, repeat, delay,
                                                      false, key);
}

void Node::scheduleOnce(TimerCallback callback, float delay, const std::string& key) {
    schedule(std::move(callback), 0, 0, delay, key);
}

void Node::unschedule(const std::string& key) { Director::getInstance()->getScheduler()->unschedule(key, this); }

bool Node::isScheduled(const std::string& key) const {
    return Director::getInstance()->getScheduler()->isScheduled(key, this);
}

void Node::unscheduleAllCallbacks() { Director::getInstance()->getScheduler()->unscheduleAllForTarget(this); }

void Node::scheduleUpdate() { Director::getInstance()->getScheduler()->scheduleUpdate(this, 0, false); }

void Node::unscheduleUpdate() { Director::getInstance()->getScheduler()->unscheduleUpdate(this); }

void Node::update(float) {}

void Node::cleanup() {
    // Stopping the actions drops the references they hold to this node, so the caller needs one of
    // its own, as detachChild() has.
    stopAllActions();
    unscheduleAllCallbacks();
    // Children may be released by the calls above only through their own actions; copy first.
    std::vector<RefPtr<Node>> children = children_;
    for (auto& child : children) child->cleanup();
}

void Node::onEnter() {
    // Set before the children are entered: a child added to this node meanwhile is not in the copy
    // below, and insertChild() enters it because running_ is already true.
    running_ = true;
    std::vector<RefPtr<Node>> children = children_;
    for (auto& child : children) child->onEnter();
}

void Node::onExit() {
    running_ = false;
    std::vector<RefPtr<Node>> children = children_;
    for (auto& child : children) child->onExit();
}

void Node::draw(Renderer&, const Affine&, uint8_t, Color3B) {}

void Node::visit(Renderer& renderer, const Affine& parentTransform, uint8_t parentOpacity, Color3B parentColor) {
    // Hides the whole subtree. An opacity of 0 does not stop the visit, since children of a node
    // that does not cascade opacity can still show.
    if (!visible_) return;
    Affine transform = parentTransform * getNodeToParentTransform();
    // parentOpacity / parentColor are what the parent passes down: its displayed values when it
    // cascades, else full opacity and white.
    uint8_t opacity = uint8_t(opacity_ * parentOpacity / 255);
    Color3B color = {uint8_t(color_.r * parentColor.r / 255), uint8_t(color_.g * parentColor.g / 255),
                     uint8_t(color_.b * parentColor.b / 255)};
    uint8_t passOpacity = cascadeOpacity_ ? opacity : 255;
    Color3B passColor = cascadeColor_ ? color : Color3B{};
    // Refers to this node's own cache, so neither draw() nor the visits below may change its
    // children.
    const std::vector<Node*>& order = getChildrenInDrawOrder();
    size_t i = 0;
    // Children with a negative z-order go behind this node's own drawing, the rest in front. The
    // order is sorted by z, so a single index splits it.
    for (; i < order.size() && order[i]->localZOrder_ < 0; ++i)
        order[i]->visit(renderer, transform, passOpacity, passColor);
    draw(renderer, transform, opacity, color);
    for (; i < order.size(); ++i) order[i]->visit(renderer, transform, passOpacity, passColor);
}

} // namespace engine
