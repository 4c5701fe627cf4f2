// A player and its event subscription made in main and dropped by a global
// object's destructor, after main has returned: the instance's event thread
// still ends there, joined, and nothing is left running.
#include "LoadAndReport.h"

#include <corvane/Engine.h>

#include <optional>

namespace {

struct DropsLate {
    std::optional<corvane::MediaPlayer> player;
    std::optional<corvane::Subscription> subscription;
    ~DropsLate() {
        subscription.reset();
        player.reset();
        std::printf("after main: subscription ended\n");
    }
};
DropsLate dropsLate;

}  // namespace

int main() {
    LoadAndReport("in main");
    const corvane::Instance instance = corvane::Instance::create().value();
    const corvane::Media media = corvane::Media::fromPath(instance, "clip.mp4").value();
    dropsLate.player = corvane::MediaPlayer::create(media).value();
    dropsLate.subscription = dropsLate.player->on(corvane::PlayerEvent::EndReached, [] {}).value();
    return 0;
}
