// Plays files one after the other through a list player, headless, and
// prints its events: each item as it starts, each end, then the list's end.
//
//   playlist FILE...
#include <corvane/Engine.h>
#include <corvane/System.h>

#include <cstdio>

int main(int argc, char* argv[]) try {
    if (argc < 2) {
        std::fprintf(stderr, "usage: playlist FILE...\n");
        return 2;
    }
    using namespace corvane;
    LoadEngineFromInstallation();
    const auto instance = Instance::create({"--vout=vdummy", "--aout=adummy"}).value();
    const auto list = MediaList::create(instance).value();
    {
        const auto items = list.lock().value();
        for (int file = 1; file < argc; ++file)
            items.add(Media::fromPath(instance, argv[file]).value()).value();
    }
    const auto player = MediaListPlayer::create(instance).value();
    player.setMediaList(list).value();

    // The events go through a queue and are printed here, in their order.
    EventQueue queue(64);
    const auto next = player.on(ListPlayerEvent::NextItemSet, queue).value();
    const auto played = player.on(ListPlayerEvent::Played, queue).value();
    const auto ended = player.mediaPlayer().on(PlayerEvent::EndReached, queue).value();
    const auto failed = player.mediaPlayer().on(PlayerEvent::EncounteredError, queue).value();
    player.play().value();
    for (int item = 0;;) {
        const auto event = queue.poll();
        if (!event) {
            SleepMilliseconds(10);
            continue;
        }
        const int type = event->type();
        if (type == static_cast<int>(ListPlayerEvent::NextItemSet)) {
            ++item;
            std::printf("item %d: %s\n", item, argv[item]);
        } else if (type == static_cast<int>(PlayerEvent::EndReached)) {
            std::printf("item %d: ended\n", item);
        } else if (type == static_cast<int>(PlayerEvent::EncounteredError)) {
            std::fprintf(stderr, "playlist: %s: the engine could not play it\n", argv[item]);
            return 1;
        } else if (type == static_cast<int>(ListPlayerEvent::Played)) {
            std::printf("list: played\n");
            return 0;
        }
    }
} catch (const corvane::EngineError& error) {
    std::fprintf(stderr, "playlist: %s\n", error.what());
    return 1;
}
