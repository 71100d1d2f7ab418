// The fuzz harnesses: one function a reader of outside text, each fed any bytes. A
// harness reads them as the game does and checks what the game counts on afterwards
// (a salvaged save writes back clean, a catalogue the game accepts holds only boards
// it can draw, ...). A broken promise throws fuzz::Broken; a crash is a crash.
//
// They run two ways: libFuzzer drives one harness a program (the TAVORO_FUZZ build,
// tests/fuzz/run.sh), and the ordinary test build replays the committed corpus in
// tests/fuzz/corpus/<harness>/ through all of them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

struct Broken : std::runtime_error {
    using std::runtime_error::runtime_error;
};

using Harness = void (*)(std::string_view bytes);

struct Entry {
    const char* name; // the corpus folder and the libFuzzer program's suffix
    Harness run;
};

void saveFile(std::string_view bytes);          // savedata.json
void levelCatalogue(std::string_view bytes);    // the "levels" text
void dailyBonusRules(std::string_view bytes);   // the "DailyBonus" text
void artFile(std::string_view bytes);           // art/levels/*.txt of the level generator
void pointerScript(std::string_view bytes);     // --script FILE
void settingsText(std::string_view bytes);      // settings.txt in the data folder
void remoteConfigValues(std::string_view bytes); // remote_config.json
void pngPicture(std::string_view bytes);        // a level picture

const std::vector<Entry>& harnesses();

} // namespace fuzz
