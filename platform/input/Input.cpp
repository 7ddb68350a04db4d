/*
 * Turns fed pointer, key, text and wheel events into input state that stays fixed for a whole
 * frame. The Feed functions only queue events, stamped with the current frame count; the first
 * read inside a later frame goes through EnsureFrame to Publish, which clears the one-frame flags,
 * applies the queue in order and rebuilds the touch list and axes. Further reads in that frame see
 * the same result. Everything lives in one State object, where the mouse can also act as touch 0.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <bitset>
#include <deque>
#include <limits>
#include <optional>
#include <set>

#include "platform/engine/Debug.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/input/InputSystem.h"

namespace engine {

namespace {

constexpr int kMouseButtons = 5;
// Shares its id with a real finger 0, so TouchState::fromMouse is what tells the two apart.
constexpr int kMouseTouchFingerId = 0;
constexpr int kMousePointerId = Input::kMousePointerId;
// Two taps count as one multi-tap when the second begins this soon after the first ended, this close by.
constexpr double kMultiTapSeconds = 0.5;
constexpr float kMultiTapPixels = 40.0f;
constexpr float kAxisSpeed = 3.0f;

struct QueuedEvent {
    enum class Type { PointerDown, PointerMove, PointerUp, PointerCancel, KeyDown, KeyUp, Text, Scroll };
    Type type = Type::PointerMove;
    int pointerId = 0;
    Vector2 position;  // the wheel delta for Scroll
    KeyCode key = KeyCode::None;
    std::string text;
    int fedInFrame = 0;  // Runtime frame count when fed; published only by a later frame
};

struct TouchState {
    Touch touch;
    bool fromMouse = false;
    // Where the touch stood when the frame began. deltaPosition is measured from here, so several
    // moves in one frame add up to a single delta.
    Vector2 frameStartPosition;
};

struct AxisState {
    float value = 0.0f;
};

struct State {
    std::deque<QueuedEvent> queue;
    // Frame count of the last Publish; EnsureFrame compares against it so that the queue is
    // applied at most once per frame.
    int publishedFrame = -1;

    std::bitset<kKeyCodeLimit> keysHeld, keysDown, keysUp;
    bool mouseHeld[kMouseButtons] = {};
    bool mouseDown[kMouseButtons] = {};
    bool mouseUp[kMouseButtons] = {};
    Vector2 mousePosition;
    Vector2 scrollDelta;

    std::vector<TouchState> touchStates;
    std::vector<Touch> touches;    // the published view of touchStates
    std::set<int> fingersDown;     // real fingers down and seen
    std::set<int> ignoredFingers;  // fingers down while multi-touch was off and another touch was held
    bool fingerBeganThisFrame = false;

    // Minus infinity makes the first press lie endlessly far from any earlier tap, so it counts as
    // a single tap.
    double lastTapTime = -std::numeric_limits<double>::infinity();
    Vector2 lastTapPosition;
    int lastTapCount = 0;

    std::string inputString;
    std::vector<PointerEvent> pointerEvents;
    // Last position per pointer id, for PointerEvent::delta.
    std::vector<std::pair<int, Vector2>> pointerPositions;

    AxisState horizontal, vertical;

    bool multiTouchEnabled = true;
    bool simulateTouchWithMouse = true;
};

State& S() {
    static State state;
    return state;
}

void EnsureSystem() { InputSystem::Get(); }

bool IsMouse(int pointerId) { return pointerId < 0; }
// Mouse buttons arrive as negative pointer ids: -1 is button 0, -2 is button 1, and so on to -5
// for button 4. Ids from 0 upward are fingers.
int MouseButtonOf(int pointerId) { return -1 - pointerId; }
bool ValidMouseButton(int button) { return button >= 0 && button < kMouseButtons; }

// Index 0 stands for "no such key". Codes outside the table land there, and since presses with
// index 0 are refused, that bit stays false and can be read without a check.
std::size_t KeyIndex(KeyCode key) {
    int value = static_cast<int>(key);
    return (value > 0 && value < kKeyCodeLimit) ? static_cast<std::size_t>(value) : 0;
}

// The pointer goes into the touchStates vector, so it must not be used after BeginTouch, which
// erases from and appends to that vector.
TouchState* FindTouch(int fingerId) {
    for (auto& t : S().touchStates)
        if (t.touch.fingerId == fingerId) return &t;
    return nullptr;
}

TouchState* FindMouseTouch() {
    for (auto& t : S().touchStates)
        if (t.fromMouse) return &t;
    return nullptr;
}

bool TouchIsLive(const TouchState& t) {
    return t.touch.phase != TouchPhase::Ended && t.touch.phase != TouchPhase::Canceled;
}

bool AnyLiveTouch() {
    for (auto& t : S().touchStates)
        if (TouchIsLive(t)) return true;
    return false;
}

// Returns the distance from the last position seen for this pointer id and stores the new one, so
// it must run once per event. An id with no stored position gets zero.
Vector2 DeltaFor(int pointerId, Vector2 position) {
    auto& positions = S().pointerPositions;
    for (auto& [id, last] : positions)
        if (id == pointerId) {
            Vector2 delta = position - last;
            last = position;
            return delta;
        }
    positions.emplace_back(pointerId, position);
    return Vector2::Zero();
}

void Emit(PointerEventKind kind, int pointerId, Vector2 position, bool canceled = false) {
    PointerEvent e;
    e.kind = kind;
    e.pointerId = pointerId;
    e.position = position;
    e.delta = DeltaFor(pointerId, position);
    e.button = IsMouse(pointerId) ? MouseButtonOf(pointerId) : 0;
    e.canceled = canceled;
    S().pointerEvents.push_back(e);
}

void BeginTouch(int fingerId, Vector2 position, bool fromMouse) {
    State& s = S();
    TouchState t;
    t.fromMouse = fromMouse;
    t.touch.fingerId = fingerId;
    t.touch.position = position;
    t.touch.phase = TouchPhase::Began;
    t.frameStartPosition = position;
    const double now = Time::unscaledTime();
    // The gap runs from the last lift to this press. After a lift at 10.0 s at (100, 100), a press
    // at 10.4 s at (130, 100) is 0.4 s and 30 pixels away, so a first tap is followed by tapCount
    // 2. The tap record is shared by all fingers.
    const bool multiTap =
        now - s.lastTapTime <= kMultiTapSeconds && Vector2::Distance(position, s.lastTapPosition) <= kMultiTapPixels;
    t.touch.tapCount = multiTap ? s.lastTapCount + 1 : 1;
    // A finished touch with the same id may still be listed this frame; the new one takes its place.
    std::erase_if(s.touchStates, [fingerId](const TouchState& old) { return old.touch.fingerId == fingerId; });
    s.touchStates.push_back(t);
    s.fingerBeganThisFrame = true;
}

void MoveTouch(TouchState& t, Vector2 position) {
    // A move to the same position leaves the touch Stationary, and a touch that ended this frame,
    // though still listed, is not changed any more.
    if (!TouchIsLive(t) || position == t.touch.position) return;
    t.touch.position = position;
    if (t.touch.phase == TouchPhase::Began) return;  // a new touch reads Began, with no delta, all its first frame
    // Measured from the frame's start, not from the previous move: from x = 10, moves to 14 and
    // then 20 give a delta of 10.
    t.touch.deltaPosition = position - t.frameStartPosition;
    t.touch.phase = TouchPhase::Moved;
}

void EndTouch(TouchState& t, Vector2 position, TouchPhase phase) {
    if (!TouchIsLive(t)) return;
    t.touch.position = position;
    t.touch.deltaPosition = position - t.frameStartPosition;
    t.touch.phase = phase;
    // Only a real lift can lead to a multi-tap; a canceled touch leaves the tap record as it was.
    if (phase == TouchPhase::Ended) {
        State& s = S();
        s.lastTapTime = Time::unscaledTime();
        s.lastTapPosition = position;
        s.lastTapCount = t.touch.tapCount;
    }
}

Vector2 LastPosition(int pointerId, Vector2 fallback) {
    for (auto& [id, last] : S().pointerPositions)
        if (id == pointerId) return last;
    return fallback;
}

void ApplyPointerDown(int pointerId, Vector2 position) {
    State& s = S();
    if (IsMouse(pointerId)) {
        const int button = MouseButtonOf(pointerId);
        if (!ValidMouseButton(button)) return;
        s.mousePosition = position;
        // A repeated press of a held button updates the position above but makes no second
        // mouseDown or Down event.
        if (s.mouseHeld[button]) return;
        s.mouseHeld[button] = true;
        s.mouseDown[button] = true;
        Emit(PointerEventKind::Down, pointerId, position);
        if (button == 0 && s.simulateTouchWithMouse) {
            TouchState* finger = FindTouch(kMouseTouchFingerId);
            const bool fingerZeroHeld = finger && TouchIsLive(*finger);
            // With multi-touch off, a held touch or finger keeps the mouse from starting one. Both
            // checks are needed: the mouse's own touch is not in fingersDown, and a real finger 0
            // may be down without having a touch.
            const bool blockedBySingleTouch = !s.multiTouchEnabled && (AnyLiveTouch() || !s.fingersDown.empty());
            if (!fingerZeroHeld && !blockedBySingleTouch) BeginTouch(kMouseTouchFingerId, position, true);
        }
        return;
    }
    if (s.ignoredFingers.count(pointerId) || s.fingersDown.count(pointerId)) return;
    if (!s.multiTouchEnabled && (AnyLiveTouch() || !s.fingersDown.empty())) {
        // The finger stays ignored until it lifts, even if the first one goes away sooner;
        // otherwise it would turn into a touch halfway through its path.
        s.ignoredFingers.insert(pointerId);
        return;
    }
    s.fingersDown.insert(pointerId);
    // A finger starts afresh where it lands: no delta from where it last lifted.
    std::erase_if(s.pointerPositions, [pointerId](const auto& entry) { return entry.first == pointerId; });
    Emit(PointerEventKind::Down, pointerId, position);
    // While the mouse holds touch 0, a real finger 0 reaches the EventSystem but adds no touch.
    TouchState* existing = FindTouch(pointerId);
    if (!existing || !TouchIsLive(*existing)) BeginTouch(pointerId, position, false);
}

void ApplyPointerMove(int pointerId, Vector2 position) {
    State& s = S();
    if (IsMouse(pointerId)) {
        s.mousePosition = position;
        // Mouse moves are reported whether or not a button is held, and under one fixed pointer
        // id. Fingers, below, report moves only between their press and lift.
        Emit(PointerEventKind::Move, kMousePointerId, position);
        if (TouchState* t = FindMouseTouch()) MoveTouch(*t, position);
        return;
    }
    if (!s.fingersDown.count(pointerId)) return;
    Emit(PointerEventKind::Move, pointerId, position);
    TouchState* t = FindTouch(pointerId);
    if (t && !t->fromMouse) MoveTouch(*t, position);
}

void ApplyPointerUp(int pointerId, Vector2 position, bool canceled) {
    State& s = S();
    const TouchPhase endPhase = canceled ? TouchPhase::Canceled : TouchPhase::Ended;
    if (IsMouse(pointerId)) {
        const int button = MouseButtonOf(pointerId);
        if (!ValidMouseButton(button)) return;
        // A cancel carries no position of its own, so the mouse keeps its last one; the finger
        // branch gets the same effect through LastPosition.
        if (!canceled) s.mousePosition = position;
        if (!s.mouseHeld[button]) return;
        s.mouseHeld[button] = false;
        s.mouseUp[button] = true;
        Emit(PointerEventKind::Up, pointerId, s.mousePosition, canceled);
        if (button == 0)
            if (TouchState* t = FindMouseTouch()) EndTouch(*t, s.mousePosition, endPhase);
        return;
    }
    // An ignored finger had no Down event, so its lift is swallowed too. A lift of a finger that
    // was never pressed stops at the next check.
    if (s.ignoredFingers.erase(pointerId)) return;
    if (!s.fingersDown.erase(pointerId)) return;
    const Vector2 at = canceled ? LastPosition(pointerId, position) : position;
    Emit(PointerEventKind::Up, pointerId, at, canceled);
    TouchState* t = FindTouch(pointerId);
    // The lift of a real finger 0 must not end a touch 0 that belongs to the mouse.
    if (t && !t->fromMouse) EndTouch(*t, at, endPhase);
}

void ApplyKeyDown(KeyCode key) {
    State& s = S();
    const std::size_t index = KeyIndex(key);
    // Repeated key-down events for a held key stop here, so holding Backspace adds one '\b' rather
    // than a stream of them.
    if (index == 0 || s.keysHeld[index]) return;
    s.keysHeld[index] = true;
    s.keysDown[index] = true;
    if (key == KeyCode::Backspace) s.inputString += '\b';
    if (key == KeyCode::Return || key == KeyCode::KeypadEnter) s.inputString += '\n';
}

void ApplyKeyUp(KeyCode key) {
    State& s = S();
    const std::size_t index = KeyIndex(key);
    if (index == 0 || !s.keysHeld[index]) return;
    s.keysHeld[index] = false;
    s.keysUp[index] = true;
}

void ApplyScroll(Vector2 delta) {
    State& s = S();
    // Several wheel events in a frame are summed for mouseScrollDelta but listed one by one as
    // pointer events. They bypass Emit, which leaves the remembered pointer positions alone.
    s.scrollDelta += delta;
    PointerEvent e;
    e.kind = PointerEventKind::Scroll;
    e.pointerId = kMousePointerId;
    e.position = s.mousePosition;
    e.button = 0;
    e.scrollDelta = delta;
    s.pointerEvents.push_back(e);
}

// The pointer or key an event presses or releases, for splitting a press and release into two frames.
struct EdgeKey {
    // Keeps pointer 13 and key code 13 from being taken for the same thing.
    bool isKey;
    int id;
    bool operator<(const EdgeKey& o) const { return isKey != o.isKey ? isKey < o.isKey : id < o.id; }
};

std::optional<EdgeKey> EdgeOf(const QueuedEvent& e) {
    using Type = QueuedEvent::Type;
    switch (e.type) {
        case Type::PointerDown:
        case Type::PointerUp:
        case Type::PointerCancel: return EdgeKey{false, e.pointerId};
        case Type::KeyDown:
        case Type::KeyUp: return EdgeKey{true, static_cast<int>(e.key)};
        case Type::PointerMove:
        case Type::Text:
        case Type::Scroll: return std::nullopt;
    }
    return std::nullopt;
}

float RawAxis(KeyCode negativeA, KeyCode negativeB, KeyCode positiveA, KeyCode positiveB) {
    const State& s = S();
    // Opposite keys cancel to 0, while two keys for the same direction still count as 1.
    float value = 0.0f;
    if (s.keysHeld[KeyIndex(negativeA)] || s.keysHeld[KeyIndex(negativeB)]) value -= 1.0f;
    if (s.keysHeld[KeyIndex(positiveA)] || s.keysHeld[KeyIndex(positiveB)]) value += 1.0f;
    return value;
}

float RawHorizontal() { return RawAxis(KeyCode::LeftArrow, KeyCode::A, KeyCode::RightArrow, KeyCode::D); }
float RawVertical() { return RawAxis(KeyCode::DownArrow, KeyCode::S, KeyCode::UpArrow, KeyCode::W); }

void AdvanceAxis(AxisState& axis, float raw, float deltaSeconds) {
    // Reversing drops the old direction at once instead of sliding back through it: at 0.6 with
    // raw -1 and a 0.1 s step, the value becomes 0 and then -0.3. With no key held it moves back
    // to 0 at the same speed.
    if (raw != 0.0f && axis.value != 0.0f && (raw > 0) != (axis.value > 0)) axis.value = 0.0f;
    axis.value = Mathf::MoveTowards(axis.value, raw, kAxisSpeed * deltaSeconds);
}

void Publish(int frame) {
    State& s = S();
    s.publishedFrame = frame;

    // What was true only for the previous frame goes away.
    s.keysDown.reset();
    s.keysUp.reset();
    std::fill(std::begin(s.mouseDown), std::end(s.mouseDown), false);
    std::fill(std::begin(s.mouseUp), std::end(s.mouseUp), false);
    s.scrollDelta = Vector2::Zero();
    s.inputString.clear();
    s.pointerEvents.clear();
    s.fingerBeganThisFrame = false;
    // Touches that ended in the previous frame have been listed with their final phase for that
    // frame and can go now. The surviving ones start as Stationary until an event below changes
    // them.
    std::erase_if(s.touchStates, [](const TouchState& t) { return !TouchIsLive(t); });
    for (auto& t : s.touchStates) {
        t.touch.phase = TouchPhase::Stationary;
        t.touch.deltaPosition = Vector2::Zero();
        t.frameStartPosition = t.touch.position;
    }

    std::set<EdgeKey> edgesThisFrame;
    while (!s.queue.empty()) {
        QueuedEvent& e = s.queue.front();
        if (e.fedInFrame >= frame) break;  // fed during this frame: next frame's
        if (auto edge = EdgeOf(e)) {
            // Stopping, rather than skipping this one event, keeps the queue in order. Down, up
            // and down of one key fed in frame 7 are published in frames 8, 9 and 10, so a quick
            // tap is never lost to polling code.
            if (edgesThisFrame.count(*edge)) break;  // a second press/release of it: next frame
            edgesThisFrame.insert(*edge);
        }
        using Type = QueuedEvent::Type;
        switch (e.type) {
            case Type::PointerDown: ApplyPointerDown(e.pointerId, e.position); break;
            case Type::PointerMove: ApplyPointerMove(e.pointerId, e.position); break;
            case Type::PointerUp: ApplyPointerUp(e.pointerId, e.position, false); break;
            case Type::PointerCancel: ApplyPointerUp(e.pointerId, e.position, true); break;
            case Type::KeyDown: ApplyKeyDown(e.key); break;
            case Type::KeyUp: ApplyKeyUp(e.key); break;
            case Type::Text: s.inputString += e.text; break;
            case Type::Scroll: ApplyScroll(e.position); break;
        }
        // Removed only after it was applied, because e refers to the element in the queue.
        s.queue.pop_front();
    }

    s.touches.clear();
    for (auto& t : s.touchStates) s.touches.push_back(t.touch);

    const float dt = Time::unscaledDeltaTime();
    // Runs after the queue, so a key pressed in this frame already moves its axis.
    AdvanceAxis(s.horizontal, RawHorizontal(), dt);
    AdvanceAxis(s.vertical, RawVertical(), dt);

    // Events held back for a later frame need one to appear in, and nothing else here would ask
    // for it.
    if (!s.queue.empty()) Runtime::Get().RequestFrame();
}

QueuedEvent Make(QueuedEvent::Type type, int pointerId = 0, Vector2 position = {}) {
    QueuedEvent e;
    e.type = type;
    e.pointerId = pointerId;
    e.position = position;
    return e;
}

void Enqueue(QueuedEvent e) {
    EnsureSystem();
    Runtime& runtime = Runtime::Get();
    // The stamp keeps an event fed in the middle of a frame out of that frame, even if nothing has
    // read input yet.
    e.fedInFrame = runtime.FrameCount();
    S().queue.push_back(std::move(e));
    runtime.RequestFrame();
}

// Which axis a name means: 1 horizontal, 2 vertical, 0 unknown (logged once per name).
int AxisOf(std::string_view name) {
    if (name == "Horizontal") return 1;
    if (name == "Vertical") return 2;
    static std::set<std::string, std::less<>> reported;
    if (reported.insert(std::string(name)).second)
        Debug::LogError(fmt::format("Input: no input axis named '{}' (known: Horizontal, Vertical)", name));
    return 0;
}

}  // namespace

// ---------------------------------------------------------------- frames

void Input::EnsureFrame() {
    EnsureSystem();
    Runtime& runtime = Runtime::Get();
    // Outside a frame nothing is published, and readers get the state of the last published frame.
    if (!runtime.InFrame() || S().publishedFrame == runtime.FrameCount()) return;
    Publish(runtime.FrameCount());
}

// Also true for events that Publish held back for a later frame.
bool Input::HasQueuedEvents() { return !S().queue.empty(); }

void Input::ResetForTests() {
    State& s = S();
    // Assigning a fresh State drops queued events, held keys and the tap record, and switches
    // multi-touch and mouse simulation back on.
    s = State();
}

// ---------------------------------------------------------------- reading

Vector2 Input::mousePosition() {
    EnsureFrame();
    return S().mousePosition;
}

bool Input::GetMouseButton(int button) {
    EnsureFrame();
    // The range check comes first because it guards the array index; an unknown button reads as
    // not held.
    return ValidMouseButton(button) && S().mouseHeld[button];
}

bool Input::GetMouseButtonDown(int button) {
    EnsureFrame();
    return ValidMouseButton(button) && S().mouseDown[button];
}

bool Input::GetMouseButtonUp(int button) {
    EnsureFrame();
    return ValidMouseButton(button) && S().mouseUp[button];
}

Vector2 Input::mouseScrollDelta() {
    EnsureFrame();
    return S().scrollDelta;
}

int Input::touchCount() {
    EnsureFrame();
    return static_cast<int>(S().touches.size());
}

Touch Input::GetTouch(int index) {
    EnsureFrame();
    const auto& touches = S().touches;
    if (index < 0 || index >= static_cast<int>(touches.size())) {
        Debug::LogError(fmt::format("Input: GetTouch({}) with {} touches; index out of range", index, touches.size()));
        // A bad index is logged and answered with a default Touch, so callers need not handle a
        // failure.
        return Touch();
    }
    return touches[static_cast<std::size_t>(index)];
}

const std::vector<Touch>& Input::touches() {
    EnsureFrame();
    // The reference stays valid, but its contents are rewritten by the next Publish; copy the list
    // to keep it across frames.
    return S().touches;
}

bool Input::multiTouchEnabled() { return S().multiTouchEnabled; }
// Takes effect for presses applied from now on; fingers already down are neither dropped nor
// revived.
void Input::SetMultiTouchEnabled(bool enabled) { S().multiTouchEnabled = enabled; }
bool Input::simulateTouchWithMouse() { return S().simulateTouchWithMouse; }
// Switching this off while the mouse holds a touch does not cut it short: moves and the release
// find it by fromMouse, not by this flag.
void Input::SetSimulateTouchWithMouse(bool enabled) { S().simulateTouchWithMouse = enabled; }

bool Input::GetKey(KeyCode key) {
    EnsureFrame();
    const std::size_t index = KeyIndex(key);
    return index != 0 && S().keysHeld[index];
}

bool Input::GetKeyDown(KeyCode key) {
    EnsureFrame();
    const std::size_t index = KeyIndex(key);
    return index != 0 && S().keysDown[index];
}

bool Input::GetKeyUp(KeyCode key) {
    EnsureFrame();
    const std::size_t index = KeyIndex(key);
    return index != 0 && S().keysUp[index];
}

bool Input::anyKey() {
    EnsureFrame();
    const State& s = S();
    return s.keysHeld.any() || std::any_of(std::begin(s.mouseHeld), std::end(s.mouseHeld), [](bool b) { return b; }) ||
           AnyLiveTouch();
}

bool Input::anyKeyDown() {
    EnsureFrame();
    const State& s = S();
    return s.keysDown.any() || std::any_of(std::begin(s.mouseDown), std::end(s.mouseDown), [](bool b) { return b; }) ||
           s.fingerBeganThisFrame;
}

const std::string& Input::inputString() {
    EnsureFrame();
    // Holds typed text together with '\b' and '\n' from key presses, in the order they were fed.
    return S().inputString;
}

bool Input::backKeyDown() { return GetKeyDown(KeyCode::Escape) || GetKeyDown(KeyCode::Back); }

float Input::GetAxisRaw(std::string_view axisName) {
    EnsureFrame();
    switch (AxisOf(axisName)) {
        case 1: return RawHorizontal();
        case 2: return RawVertical();
        default: return 0.0f;
    }
}

float Input::GetAxis(std::string_view axisName) {
    EnsureFrame();
    switch (AxisOf(axisName)) {
        // The smoothed value, advanced once per Publish, so repeated calls in a frame agree;
        // GetAxisRaw gives the plain -1, 0 or 1 from the held keys.
        case 1: return S().horizontal.value;
        case 2: return S().vertical.value;
        default: return 0.0f;
    }
}

const std::vector<PointerEvent>& Input::PointerEventsThisFrame() {
    EnsureFrame();
    return S().pointerEvents;
}

// ---------------------------------------------------------------- feeding

void Input::FeedPointerDown(int pointerId, Vector2 position) {
    Enqueue(Make(QueuedEvent::Type::PointerDown, pointerId, position));
}

void Input::FeedPointerMove(int pointerId, Vector2 position) {
    Enqueue(Make(QueuedEvent::Type::PointerMove, pointerId, position));
}

void Input::FeedPointerUp(int pointerId, Vector2 position) {
    Enqueue(Make(QueuedEvent::Type::PointerUp, pointerId, position));
}

void Input::FeedPointerCancel(int pointerId) { Enqueue(Make(QueuedEvent::Type::PointerCancel, pointerId)); }

void Input::FeedKeyDown(KeyCode key) {
    // Refused here because index 0 would be dropped silently later; this way the caller gets a
    // warning and no frame is requested.
    if (KeyIndex(key) == 0) {
        Debug::LogWarning(
            fmt::format("Input: FeedKeyDown with key code {}, which names no key", static_cast<int>(key)));
        return;
    }
    QueuedEvent e = Make(QueuedEvent::Type::KeyDown);
    e.key = key;
    Enqueue(std::move(e));
}

void Input::FeedKeyUp(KeyCode key) {
    if (KeyIndex(key) == 0) {
        Debug::LogWarning(fmt::format("Input: FeedKeyUp with key code {}, which names no key", static_cast<int>(key)));
        return;
    }
    QueuedEvent e = Make(QueuedEvent::Type::KeyUp);
    e.key = key;
    Enqueue(std::move(e));
}

void Input::FeedText(std::string utf8) {
    // Empty text would change nothing, so it does not ask for a frame either.
    if (utf8.empty()) return;
    QueuedEvent e = Make(QueuedEvent::Type::Text);
    e.text = std::move(utf8);
    Enqueue(std::move(e));
}

// The wheel delta travels in the event's position field, and ApplyScroll reads it from there.
void Input::FeedScroll(Vector2 delta) { Enqueue(Make(QueuedEvent::Type::Scroll, kMousePointerId, delta)); }

}  // namespace engine
