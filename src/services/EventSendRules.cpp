#include "services/EventSendRules.h"

EventOutcome eventOutcome(EventChannel channel, bool devRun, bool devMode) {
    switch (channel) {
    case EventChannel::SendLog: return devRun || devMode ? EventOutcome::LogOnly : EventOutcome::Send;
    // developer mode still sends these: level starts and ends, museum and bonus names
    case EventChannel::SendLogText: return devRun ? EventOutcome::LogOnly : EventOutcome::Send;
    case EventChannel::ScreenName: return devRun || devMode ? EventOutcome::Drop : EventOutcome::Send;
    case EventChannel::UserProperty:
    case EventChannel::AdImpression: return EventOutcome::Send;
    }
    return EventOutcome::Drop;
}
