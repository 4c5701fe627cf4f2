// The list player's shared life: the engine's list player, the player it was
// given at the start and the list set last.
#include "Dispatcher.h"

#include <corvane/MediaListPlayer.h>

#include <mutex>

namespace corvane {

namespace detail {

struct ListPlayerLife {
    ListPlayerLife(libvlc_media_list_player_t* engine, MediaPlayer itsPlayer) noexcept
        : listPlayer(engine), player(std::move(itsPlayer)) {}
    ListPlayerLife(const ListPlayerLife&) = delete;
    ListPlayerLife& operator=(const ListPlayerLife&) = delete;
    // The engine's list player goes first: it holds references of its own to
    // the player and the list, which then go with the members.
    // The engine's release stops the list player's player.
    ~ListPlayerLife() {
        const QuietCallbacks quiet(player.native());
        EntryPoints.libvlc_media_list_player_release(listPlayer);
    }

    libvlc_media_list_player_t* const listPlayer;
    const MediaPlayer player;
    mutable std::mutex lock;
    std::optional<MediaList> list;  // under `lock`
};

}  // namespace detail

namespace {

// The last reference going inside a callback that its player's threads run
// (the player's sinks'): the engine's release would wait for that very
// thread, so the instance's dispatcher releases.
void ReleaseLife(detail::ListPlayerLife* life) {
    const MediaPlayer& player = life->player;
    detail::RunOutsideCallbacks(InsideCallbackOf(player.native()), player.instance().native(),
                                [life] { delete life; });
}

}  // namespace

Result<MediaListPlayer> detail::MediaListPlayerCompiled::Create(const Instance& instance,
                                                                const MediaPlayer& player) {
    ClearEngineMessage();
    libvlc_media_list_player_t* listPlayer =
        EntryPoints.libvlc_media_list_player_new(instance.native());
    if (listPlayer == nullptr) return Unexpected{EngineFailure("libvlc_media_list_player_new")};
    EntryPoints.libvlc_media_list_player_set_media_player(listPlayer, player.native());
    std::shared_ptr<detail::ListPlayerLife> life(new detail::ListPlayerLife(listPlayer, player),
                                                 ReleaseLife);
    return MediaListPlayer(listPlayer, std::move(life));
}

const MediaPlayer& MediaListPlayer::mediaPlayer() const noexcept {
    static const MediaPlayer none;
    return handle_.life() != nullptr ? handle_.life()->player : none;
}

Result<void> detail::MediaListPlayerCompiled::SetMediaList(const MediaListPlayer& listPlayer,
                                                           const MediaList& list) {
    if (listPlayer.native() == nullptr)
        return Unexpected{EmptyHandleError("libvlc_media_list_player_set_media_list")};
    if (listPlayer.Refused())
        return Unexpected{InsideCallbackError("libvlc_media_list_player_set_media_list")};
    detail::ListPlayerLife& life = *listPlayer.handle_.life();
    const std::lock_guard<std::mutex> guard(life.lock);
    EntryPoints.libvlc_media_list_player_set_media_list(listPlayer.native(), list.native());
    life.list = list;
    return {};
}

std::optional<MediaList> MediaListPlayer::mediaList() const {
    if (native() == nullptr) return std::nullopt;
    detail::ListPlayerLife& life = *handle_.life();
    const std::lock_guard<std::mutex> guard(life.lock);
    return life.list;
}

}  // namespace corvane
