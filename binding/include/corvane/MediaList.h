/// @file
/// corvane::MediaList: a list of media (libvlc_media_list_t), whose locking
/// rule is part of its type: count, at, add, insert and remove exist only on
/// the guard that MediaList::lock() gives (MediaList::Locked), which holds
/// the list's lock; setMedia() and media() exist only on the list, since the
/// engine takes that lock itself for them.
#pragma once

#include <corvane/LanguageVersion.h>

#include <corvane/EntryPointTable.h>
#include <corvane/Events.h>
#include <corvane/Export.h>
#include <corvane/Handle.h>
#include <corvane/Instance.h>
#include <corvane/Media.h>
#include <corvane/Result.h>
#include <corvane/libvlc_types.h>

#include <memory>
#include <optional>
#include <utility>

namespace corvane {

/// The events of a MediaList, with the engine's numbers (libvlc_event_e).
/// Their callables run on the instance's dispatcher (Events.h), where they
/// may lock the list like any other thread.
enum class MediaListEvent {
    ItemAdded = 0x200,  ///< added: listItem(), listIndex()
    WillAddItem,        ///< about to be added: listItem(), listIndex()
    ItemDeleted,        ///< removed: listItem(), listIndex()
    WillDeleteItem,     ///< about to be removed: listItem(), listIndex()
    EndReached          ///< the list will get no more items (a discoverer's)
};

/// @cond
static_assert(static_cast<int>(MediaListEvent::ItemAdded) == libvlc_MediaListItemAdded);
static_assert(static_cast<int>(MediaListEvent::EndReached) == libvlc_MediaListEndReached);
/// @endcond

/// A list event's index: where the item is or was.
inline int listIndex(const Event& event) noexcept {
    return event.native().u.media_list_item_added.index;
}
/// A list event's item: held as long as the Event.
inline libvlc_media_t* listItem(const Event& event) noexcept {
    return event.native().u.media_list_item_added.item;
}

class MediaList;

namespace detail {
/// MediaList's calls compiled into the library. MediaList wraps each
/// inline, so that the caller's CORVANE_THROW_ERRORS applies.
struct MediaListCompiled {
    CORVANE_EXPORT static Result<MediaList> Create(const Instance& instance);
    CORVANE_EXPORT static Result<std::optional<Media>> ListMedia(const MediaList& list);
};
}  // namespace detail

/// A list of media. Copies share it: a copy retains (libvlc_media_list_retain)
/// and each destructor releases one reference. It keeps its Instance alive,
/// and each Media it hands out keeps itself. Any thread may use it: the lock
/// of a Locked guard keeps other threads' changes out.
class MediaList {
public:
    class Locked;

    /// An empty list.
    static Result<MediaList> create(const Instance& instance) {
        return detail::Checked(detail::MediaListCompiled::Create(instance));
    }
    /// Takes over one reference to `list` (not null), made from `instance`.
    [[nodiscard]] static MediaList adopt(libvlc_media_list_t* list, Instance instance) noexcept {
        return MediaList(list, std::move(instance));
    }

    /// Empty: every call answers EmptyHandle (or its neutral value).
    MediaList() noexcept = default;

    /// The engine's list, for calls through EntryPoints; null when empty.
    libvlc_media_list_t* native() const noexcept { return list_.get(); }
    /// The instance it was made from.
    const Instance& instance() const noexcept { return instance_; }

    /// Takes the list's lock until the guard goes: the only way to count,
    /// read and change the items. Hold no guard of this list on the thread
    /// that calls setMedia() or media() (the engine's lock is not recursive).
    Result<Locked> lock() const;

    /// Sets the media the list was made from (a playlist's file, say), for
    /// media(). Not while this thread holds a guard of the list.
    void setMedia(const Media& media) const {
        if (native() == nullptr) return;

        EntryPoints.libvlc_media_list_set_media(native(), media.native());
    }
    /// The media set with setMedia(); nothing when none is. Not while this
    /// thread holds a guard of the list.
    Result<std::optional<Media>> media() const {
        return detail::Checked(detail::MediaListCompiled::ListMedia(*this));
    }
    /// Whether the list may not be changed (a discoverer's list).
    bool isReadOnly() const {
        if (native() == nullptr) return false;
        return EntryPoints.libvlc_media_list_is_readonly(native()) != 0;
    }

    /// Subscribes `callable` to the list's events of kind `kind`. `callable`
    /// takes a `const Event&` or nothing and runs on the instance's
    /// dispatcher (Events.h). Also takes an EventQueue.
    template <class F>
    Result<Subscription> on(MediaListEvent kind, F&& callable) const {
        if (native() == nullptr) return detail::Emptied("libvlc_media_list_event_manager");

        return detail::Subscribe(Life(), EntryPoints.libvlc_media_list_event_manager(native()),
                                 instance_.native(), static_cast<int>(kind),
                                 std::forward<F>(callable));
    }

private:
    struct Traits {
        using Native = libvlc_media_list_t;
        static void Retain(Native* list) noexcept { EntryPoints.libvlc_media_list_retain(list); }
        static void Release(Native* list) noexcept { EntryPoints.libvlc_media_list_release(list); }
    };
    MediaList(libvlc_media_list_t* list, Instance instance) noexcept
        : list_(list), instance_(std::move(instance)) {}
    friend struct detail::MediaListCompiled;
    /// A reference of its own, released with the last subscription.
    CORVANE_EXPORT std::shared_ptr<void> Life() const;

    detail::Counted<Traits> list_;
    Instance instance_;
};

/// The lock of one MediaList, held from MediaList::lock() until the guard
/// is destroyed; the only way to the items. Move-only. Use it on the thread
/// that made it, and briefly: other threads that lock the list, and the
/// engine's own work on it (a list player moving on), wait meanwhile.
class [[nodiscard]] MediaList::Locked {
public:
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;
    /// Takes over `other`'s lock; `other` holds none.
    Locked(Locked&& other) noexcept = default;
    /// Releases the lock.
    ~Locked() {
        if (list_.native() != nullptr) EntryPoints.libvlc_media_list_unlock(list_.native());
    }

    /// How many items the list holds.
    int count() const {
        if (list_.native() == nullptr) return 0;
        return EntryPoints.libvlc_media_list_count(list_.native());
    }
    /// The item at `index`; nothing past the end.
    CORVANE_EXPORT std::optional<Media> at(int index) const;
    /// Where `media` is in the list; nothing when it is not.
    std::optional<int> indexOf(const Media& media) const {
        if (list_.native() == nullptr) return std::nullopt;

        const int index =
            EntryPoints.libvlc_media_list_index_of_item(list_.native(), media.native());
        if (index < 0) return std::nullopt;
        return index;
    }
    /// Adds `media` at the end (the list holds a reference of its own);
    /// EngineFailed for a read-only list.
    Result<void> add(const Media& media) const {
        if (list_.native() == nullptr) return detail::Emptied("libvlc_media_list_add_media");

        ClearEngineMessage();
        if (EntryPoints.libvlc_media_list_add_media(list_.native(), media.native()) != 0)
            return detail::Failed("libvlc_media_list_add_media");
        return {};
    }
    /// Inserts `media` at `index`; EngineFailed for a read-only list.
    Result<void> insert(const Media& media, int index) const {
        if (list_.native() == nullptr) return detail::Emptied("libvlc_media_list_insert_media");

        ClearEngineMessage();
        if (EntryPoints.libvlc_media_list_insert_media(list_.native(), media.native(), index) != 0)
            return detail::Failed("libvlc_media_list_insert_media");
        return {};
    }
    /// Removes the item at `index`; EngineFailed for a read-only list or an
    /// index past the end.
    Result<void> remove(int index) const {
        if (list_.native() == nullptr) return detail::Emptied("libvlc_media_list_remove_index");

        ClearEngineMessage();
        if (EntryPoints.libvlc_media_list_remove_index(list_.native(), index) != 0)
            return detail::Failed("libvlc_media_list_remove_index");
        return {};
    }

private:
    friend class MediaList;
    explicit Locked(MediaList list) noexcept : list_(std::move(list)) {
        EntryPoints.libvlc_media_list_lock(list_.native());
    }

    MediaList list_;  // a reference of its own: the list outlives its lock
};

inline Result<MediaList::Locked> MediaList::lock() const {
    if (native() == nullptr) return detail::Emptied("libvlc_media_list_lock");
    return Locked(*this);
}

}  // namespace corvane
