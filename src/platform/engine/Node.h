// The scene-graph node: transform, colour, z-ordered children, actions, keyed timers, drawing.
#pragma once

#include "platform/engine/Director.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Ref.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Action;
class Renderer;

// Any node of the scene graph. A plain node's anchor is (0, 0); sprites and labels use the centre.
// Coordinates are design points with y up; rotation is in degrees, clockwise.
class Node : public Ref {
public:
    static RefPtr<Node> create();
    Node();
    ~Node() override;

    // Hierarchy. The parent holds a reference on each child. Among equal z-orders the child added
    // or reordered last draws on top.
    void addChild(RefPtr<Node> child);
    void addChild(RefPtr<Node> child, int localZOrder);
    void addChild(RefPtr<Node> child, int localZOrder, int tag);
    void addChild(RefPtr<Node> child, int localZOrder, const std::string& name);
    // Cleanup stops the node's actions and timers (and those of its descendants).
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeAllChildrenWithCleanup(bool cleanup);
    void reorderChild(Node* child, int localZOrder);
    Node* getParent() const { return parent_; }
    const std::vector<RefPtr<Node>>& getChildren() const { return children_; }
    size_t getChildrenCount() const { return children_.size(); }
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    // Children in draw order (ascending z-order, then arrival); valid until the children change.
    const std::vector<Node*>& getChildrenInDrawOrder() const;

    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }
    // Arrival stamp; bumped when the node is added or reordered.
    uint64_t getOrderOfArrival() const { return orderOfArrival_; }

    // Geometry.
    void setPosition(Vec2 p);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    Vec2 getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition({x, position_.y}); }
    void setPositionY(float y) { setPosition({position_.x, y}); }
    void setAnchorPoint(Vec2 anchor);
    Vec2 getAnchorPoint() const { return anchorPoint_; }
    Vec2 getAnchorPointInPoints() const;
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorPointForPosition_; }
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }
    void setScale(float s) { setScale(s, s); }
    void setScale(float sx, float sy);
    void setScaleX(float sx) { setScale(sx, scaleY_); }
    void setScaleY(float sy) { setScale(scaleX_, sy); }
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    void setRotation(float degrees);
    float getRotation() const { return rotation_; }
    void setVisible(bool visible);
    bool isVisible() const { return visible_; }

    // Bounding box of the content in the parent's space.
    Rect getBoundingBox() const;
    // Bounding box of this node and all visible descendants, in world space.
    Rect getCascadeBoundingBox() const;
    Affine getNodeToParentTransform() const;
    Affine getNodeToWorldTransform() const;
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;

    // Colour and opacity. With cascading on, the displayed value is multiplied by the parent's.
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return opacity_; }
    uint8_t getDisplayedOpacity() const;
    void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    virtual void setColor(Color3B color);
    Color3B getColor() const { return color_; }
    Color3B getDisplayedColor() const;
    void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return cascadeColor_; }

    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

    // Actions, run by the director's action manager. The returned pointer is a non-owning view.
    Action* runAction(RefPtr<Action> action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // Keyed timers. Interval 0 means every frame; repeat counts the calls after the first.
    using TimerCallback = std::function<void(float)>;
    static constexpr unsigned kRepeatForever = 0xffffffffu;
    void schedule(TimerCallback callback, const std::string& key);
    void schedule(TimerCallback callback, float interval, const std::string& key);
    void schedule(TimerCallback callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void scheduleOnce(TimerCallback callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();
    // Per-frame update: calls update(dt) every frame until unscheduled.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt);

    // Stops actions and timers of this node and its descendants.
    virtual void cleanup();

    // True while the node is part of the running scene.
    bool isRunning() const { return running_; }
    virtual void onEnter();
    virtual void onExit();

    // Draws this node's own content; transform maps node space to design space.
    virtual void draw(Renderer& renderer, const Affine& transform, uint8_t opacity, Color3B color);
    // Draws the node and its visible children in order.
    void visit(Renderer& renderer, const Affine& parentTransform, uint8_t parentOpacity,
               Color3B parentColor);

protected:
    // Called when the transform or content changes; derived nodes refresh cached geometry.
    virtual void onContentChanged() {}
    // A change to what this node draws: the picture needs drawing again if the node is on screen.
    // Every setter of something drawn calls it (derived nodes too).
    void changed() const {
        if (running_) Director::setNeedsRedraw();
    }

private:
    void insertChild(RefPtr<Node> child, int localZOrder);
    void detachChild(size_t index, bool cleanup);

    Node* parent_ = nullptr;
    std::vector<RefPtr<Node>> children_;
    mutable std::vector<Node*> drawOrder_; // cache of getChildrenInDrawOrder
    mutable bool drawOrderDirty_ = true;
    int localZOrder_ = 0;
    uint64_t orderOfArrival_ = 0;
    Vec2 position_;
    Vec2 anchorPoint_;
    bool ignoreAnchorPointForPosition_ = false;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    bool visible_ = true;
    uint8_t opacity_ = 255;
    Color3B color_;
    bool cascadeOpacity_ = false;
    bool cascadeColor_ = false;
    std::string name_;
    int tag_ = -1;
    bool running_ = false;
};

} // namespace engine
