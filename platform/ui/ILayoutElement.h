#pragma once
// The layout interfaces, all in one place because every layout participant needs several of them.
//
// A layout rebuild (LayoutRebuilder) walks a layout root's subtree in four passes:
//   1. CalculateLayoutInputHorizontal on every ILayoutElement, children before parents;
//   2. SetLayoutHorizontal on every ILayoutController, parents before children (on one object the
//      ILayoutSelfControllers first);
//   3. CalculateLayoutInputVertical, children first;  4. SetLayoutVertical, parents first.
// So an element's widths are final before its heights are asked for (text height depends on width).
// The walk descends into an object's children only while that object has an enabled layout element or
// group; inactive objects and disabled components are skipped.
//
// Sizes are in canvas units. A negative value means "not set": the highest layoutPriority that sets a
// property wins (ties take the largest value); unset min/preferred read as 0, unset flexible as 0.
namespace engine {

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() = 0;
    virtual void CalculateLayoutInputVertical() = 0;
    virtual float minWidth() const = 0;
    virtual float preferredWidth() const = 0;
    virtual float flexibleWidth() const = 0;
    virtual float minHeight() const = 0;
    virtual float preferredHeight() const = 0;
    virtual float flexibleHeight() const = 0;
    virtual int layoutPriority() const = 0;
};

// Sets the size or position of RectTransforms: its own (ILayoutSelfController) or its children's
// (ILayoutGroup).
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

// Controls its children; marks the object as a place where layout roots extend upwards.
class ILayoutGroup : public ILayoutController {};

// Controls its own RectTransform (ContentSizeFitter, AspectRatioFitter).
class ILayoutSelfController : public ILayoutController {};

// An object whose ignoreLayout is true is left out by the layout group of its parent.
class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool ignoreLayout() const = 0;
};

}  // namespace engine
