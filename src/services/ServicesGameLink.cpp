#include "services/ServicesGameLink.h"

namespace {
struct Link {
    std::function<bool()> exists;
    std::function<void()> showNoVideo;
};
Link& link() {
    static Link l;
    return l;
}
} // namespace

bool ServicesGameLink::controllerExists() { return link().exists && link().exists(); }

void ServicesGameLink::showNoVideo() {
    if (link().showNoVideo) link().showNoVideo();
}

void ServicesGameLink::connect(std::function<bool()> controllerExists, std::function<void()> showNoVideo) {
    link() = {std::move(controllerExists), std::move(showNoVideo)};
}

void ServicesGameLink::reset() { link() = Link{}; }
