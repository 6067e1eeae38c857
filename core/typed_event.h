#pragma once
// An event declared once: a struct with the event's `name`, its payload as fields that travel in
// the slots p0.. of EventParam in the order of `Slots()`, and, where a handler reads the sender,
// the sender's class as `Sender`. Raisers and handlers pack and unpack through the helpers here,
// so no event's slots are restated at its raise or read sites.

#include <concepts>
#include <cstddef>
#include <string_view>
#include <tuple>
#include <utility>

#include "core/event_controller.h"
#include "core/event_param.h"

namespace Varnel {

enum class SlotUse {
    Required,  // every raiser fills it, every handler reads it
    Optional,  // a null slot reads as the field's default
    Unread,    // raisers fill it, no handler reads it
};

template <class E, class T>
struct EventSlot {
    using Type = T;
    T E::*member;
    std::string_view name;  // as the catalogue shows it
    SlotUse use = SlotUse::Required;
};

template <class E, class T>
constexpr EventSlot<E, T> Slot(T E::*member, std::string_view name,
                               SlotUse use = SlotUse::Required) {
    return {member, name, use};
}

// The name of a slot's type as the catalogue shows it, specialised in game_events.h.
template <class T>
inline constexpr std::string_view kEventSlotTypeName = T::kEventSlotTypeName;

template <class E>
concept HasEventSlots = requires {
    E::Slots();
};

template <class E>
concept HasEventSender = requires {
    typename E::Sender;
};

// The slots of E, in the order p0, p1, ...; an event without Slots() carries nothing.
template <class E>
constexpr auto EventSlots() {
    if constexpr (HasEventSlots<E>) {
        return E::Slots();
    } else {
        return std::tuple<>{};
    }
}

template <class E>
inline constexpr std::size_t kEventSlotCount = std::tuple_size_v<decltype(EventSlots<E>())>;

namespace Detail {

inline EventValue& SlotAt(EventParam& param, std::size_t index) {
    EventValue* slots[] = {&param.p0, &param.p1, &param.p2, &param.p3, &param.p4};
    return *slots[index];
}

inline const EventValue& SlotAt(const EventParam& param, std::size_t index) {
    const EventValue* slots[] = {&param.p0, &param.p1, &param.p2, &param.p3, &param.p4};
    return *slots[index];
}

template <class Slot>
typename Slot::Type ReadSlot(const EventValue& value, const Slot& slot) {
    using T = typename Slot::Type;
    if (slot.use == SlotUse::Unread) {
        if constexpr (std::default_initializable<T>) return T{};
    }
    if (slot.use == SlotUse::Optional && value.IsNull()) {
        if constexpr (std::default_initializable<T>) return T{};
    }
    return value.As<T>();
}

// Fields are initialised in declaration order, which Slots() follows.
template <class E, std::size_t... I>
E ReadSlots([[maybe_unused]] const EventParam& param, std::index_sequence<I...>) {
    [[maybe_unused]] constexpr auto slots = EventSlots<E>();
    return E{ReadSlot(SlotAt(param, I), std::get<I>(slots))...};
}

template <class E, std::size_t... I>
void PackSlots([[maybe_unused]] const E& event, [[maybe_unused]] EventParam& param,
               std::index_sequence<I...>) {
    [[maybe_unused]] constexpr auto slots = EventSlots<E>();
    ((SlotAt(param, I) = event.*std::get<I>(slots).member), ...);
}

}  // namespace Detail

template <class E>
EventParam PackEvent(const E& event, Engine::Component* sender = nullptr) {
    static_assert(kEventSlotCount<E> <= 5, "an EventParam has five slots");
    EventParam param(sender);
    Detail::PackSlots(event, param, std::make_index_sequence<kEventSlotCount<E>>{});
    return param;
}

// Stops the game when a required slot is null or of another type than declared.
template <class E>
E ReadEvent(const EventParam& param) {
    return Detail::ReadSlots<E>(param, std::make_index_sequence<kEventSlotCount<E>>{});
}

// The sender as the class E declares: null when there is none, a stop when it is of another class.
template <HasEventSender E>
typename E::Sender* SenderOf(const EventParam& param) {
    return param.SenderAs<typename E::Sender>();
}

template <class E, class S = Engine::Component>
requires(!HasEventSender<E> ||
         std::derived_from<S, typename E::Sender>) void Raise(const E& event, S* sender = nullptr) {
    EventController::RaiseEvent(E::name, PackEvent(event, sender));
}

// Raised `timeDelay` seconds of game time later, with the payload as it is now.
template <class E, class S = Engine::Component>
requires(!HasEventSender<E> || std::derived_from<S, typename E::Sender>) void RaiseDelayed(
    float timeDelay, const E& event, S* sender = nullptr) {
    EventController::RaiseEventDelay(timeDelay, E::name, PackEvent(event, sender));
}

}  // namespace Varnel
