// Which reports leave the device. In a development run, and in developer mode, most
// events only go to the local log; user properties and paid impressions always go.
#pragma once

enum class EventChannel { SendLog, SendLogText, ScreenName, UserProperty, AdImpression };
enum class EventOutcome { Send, LogOnly, Drop };

// devRun: running inside the development tool; devMode: the save's enable_dev_mode.
EventOutcome eventOutcome(EventChannel channel, bool devRun, bool devMode);
