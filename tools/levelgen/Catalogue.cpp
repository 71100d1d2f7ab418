/*
 * Turns a folder of art files into the game's level and bonus data. buildCatalogue loads and
 * solves the main and bonus levels, runs the picture checks over both lists, then sorts and
 * numbers them, and only then resolves the bonus rules, because those refer to levels by number.
 * Problems are collected as messages instead of stopping at the first, so one run reports as many
 * as it can. The text and picture functions are pure renderings of the finished catalogue, and
 * writeCatalogue puts their results on disk and clears out numbered pictures that no longer
 * belong.
 */
#include "levelgen/Catalogue.h"

#include "levelgen/Checks.h"

#include "platform/resources/Png.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace levelgen {

namespace fs = std::filesystem;

// A '1' is a filled cell. sameAsLesson compares the level marked as first with these rows cell by
// cell, so changing them means changing that art file too.
const char* const kLessonAnswer[5] = {"11111", "11110", "11011", "11101", "00100"};

namespace {

// Bonus numbers start here so that they cannot meet main numbers, which count up from 1, while the
// main catalogue has at most 10000 levels.
constexpr int kFirstBonusNumber = 10001;

// Strips spaces and tabs only, not line ends. A string of nothing but blanks gives an empty
// string, since a stops at b.
std::string trim(const std::string& s) {
    std::size_t a = 0, b = s.size();
    while (a < b && (s[a] == ' ' || s[a] == '\t'))
        ++a;
    while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t'))
        --b;
    return s.substr(a, b - a);
}

// Fields are trimmed and empty ones in the middle are kept, so positions stay meaningful: "a || c"
// gives "a", "" and "c". A bar at the very end adds no field, because getline finds nothing after
// it: "a | b |" gives two.
std::vector<std::string> splitBars(const std::string& line) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(line);
    while (std::getline(in, part, '|'))
        parts.push_back(trim(part));
    return parts;
}

// Accepts plain digits only, so a sign, a blank or a decimal point fails. The limit of six
// characters caps the value at 999999, which cannot overflow an int. After a failure v may hold
// the digits read so far, "12x" leaving 12, so callers must drop it.
bool toInt(const std::string& s, int& v) {
    if (s.empty() || s.size() > 6) return false;
    v = 0;
    for (char ch : s) {
        if (ch < '0' || ch > '9') return false;
        v = v * 10 + (ch - '0');
    }
    return true;
}

// The art files of one folder, by file name, so the order never depends on the disk.
std::vector<fs::path> artFiles(const fs::path& dir) {
    std::vector<fs::path> files;
    // With the error code a folder that cannot be opened yields an empty list instead of an
    // exception.
    std::error_code ec;
    for (auto& e : fs::directory_iterator(dir, ec))
        if (e.is_regular_file() && e.path().extension() == ".txt") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    return files;
}

// Reads "a | b | c" lines, skipping blanks and comments; each with its line number.
bool readTable(const fs::path& path, std::vector<std::pair<int, std::vector<std::string>>>& rows,
               std::vector<std::string>& errors) {
    // Binary mode hands over the bytes unchanged on every platform, which is why a carriage return
    // has to be dropped by hand below.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        errors.push_back(path.string() + ": cannot read");
        return false;
    }
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        // This must come before trim, which would stop at the carriage return and leave the blanks
        // in front of it.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        line = trim(line);
        if (line.empty() || line[0] == '#') continue;
        // The line is not empty here, so each row has at least one field and callers may read the
        // first one without a size check. Rows are appended, so a reused vector must be cleared
        // first.
        rows.emplace_back(lineNo, splitBars(line));
    }
    return true;
}

// Pads with zeros but never cuts: 12 at width 3 gives "012", and 1000 at width 3 gives "1000".
std::string numbered(int n, int width) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%0*d", width, n);
    return buf;
}

// The size is tested first because the loops index a fixed 5x5 answer.
bool sameAsLesson(const ArtFile& art) {
    if (art.side != 5) return false;
    auto answer = art.answer();
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c)
            if (answer.at(r, c) != (kLessonAnswer[r][c] == '1')) return false;
    return true;
}

// Loads and proves the levels of one folder; false when any of them fails.
bool loadLevels(const fs::path& dir, std::vector<Level>& levels, std::vector<std::string>& errors) {
    bool ok = true;
    if (!fs::is_directory(dir)) {
        errors.push_back(dir.string() + ": no such folder");
        return false;
    }
    for (auto& path : artFiles(dir)) {
        Level level;
        std::string error;
        if (!loadArt(path, true, level.art, error)) {
            errors.push_back(error);
            ok = false;
            continue;
        }
        if (level.art.side != 5 && level.art.side != 10) {
            // The board has cell frames for these two sizes only.
            errors.push_back(level.art.path + ": a level is 5x5 or 10x10, this one is " +
                             std::to_string(level.art.side) + "x" + std::to_string(level.art.side));
            ok = false;
            continue;
        }
        // This does not skip the level, so the solver still runs on it and both kinds of problem
        // show up in one go.
        if (auto unused = unusedPaletteKeys(level.art); !unused.empty()) {
            errors.push_back(level.art.path + ": palette entries no cell uses: " + unused);
            ok = false;
        }
        // A level that fails here is left out of the list, so the picture checks, the numbering
        // and the bonus rules do not see it. A combo that names it will then report an unknown
        // stem as well.
        error = checkLevel(level.art, level.solved);
        if (!error.empty()) {
            errors.push_back(error);
            ok = false;
            continue;
        }
        // Only levels that passed the solver are rated. orderGroup needs both the score and the
        // tier set here.
        level.difficulty = rateDifficulty(level.art.answer());
        levels.push_back(std::move(level));
    }
    return ok;
}

// Whole percent, rounded down: 7 of 24 gives "29 %". A whole of zero gives "0 %" instead of a
// division by zero.
std::string percentText(int part, int whole) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d %%", whole ? part * 100 / whole : 0);
    return buf;
}

// The picture checks beyond solvability, over the main and the bonus levels together.
void checkPictures(const fs::path& artDir, const std::vector<const Level*>& all, std::vector<std::string>& errors) {
    // Near copies: two grids of one size within a few cells under any turn or mirror.
    for (std::size_t i = 0; i < all.size(); ++i)
        for (std::size_t j = i + 1; j < all.size(); ++j) {
            const auto& a = all[i]->art;
            const auto& b = all[j]->art;
            // Grids of different sizes cannot be copies of each other, and skipping them saves
            // comparing all eight turns.
            if (a.side != b.side) continue;
            auto d = gridDistance(a.answer(), b.answer());
            // The limit itself still counts as a copy. It is 1 cell for 5x5 and 6 cells for 10x10,
            // so two 10x10 grids need at least 7 differing cells.
            if (d.cells <= nearCopyLimit(a.side))
                errors.push_back(a.path + " and " + b.path + ": one puzzle twice, the grids differ in " +
                                 std::to_string(d.cells) + " cells with the second " + d.turn +
                                 " (more than " + std::to_string(nearCopyLimit(a.side)) + " needed)");
        }
    // Blobs: a 10x10 grid over 75 % filled needs a place on the short allow-list.
    std::set<std::string> allowed;
    auto listPath = artDir / "full_pictures.txt";
    // The list is optional: without the file no picture is excused, and nothing is reported about
    // it.
    if (fs::exists(listPath)) {
        std::vector<std::pair<int, std::vector<std::string>>> rows;
        readTable(listPath, rows, errors);
        for (auto& [line, f] : rows)
            allowed.insert(f[0]);
    }
    int large = 0;
    std::set<std::string> largeStems;
    for (auto* level : all)
        if (level->art.side == 10) {
            ++large;
            largeStems.insert(level->art.stem);
        }
    // Multiplying instead of dividing keeps the one in ten exact: 3 entries pass with 30 large
    // levels and fail with 29. Names listed twice count once, as allowed is a set.
    if (int(allowed.size()) * 10 > large)
        errors.push_back(listPath.string() + ": " + std::to_string(allowed.size()) +
                         " pictures allowed to be full, at most one in ten of the " + std::to_string(large) +
                         " 10x10 levels");
    // An entry left behind after a level is renamed, removed or redrawn at another size is
    // reported, so the list cannot go stale unnoticed.
    for (auto& stem : allowed)
        if (!largeStems.count(stem))
            errors.push_back(listPath.string() + ": \"" + stem + "\" is no 10x10 level");
    for (auto* level : all) {
        const auto& art = level->art;
        int percent = filledPercent(art.answer());
        if (art.side == 10 && percent > kMaxFilledPercent && !allowed.count(art.stem))
            errors.push_back(art.path + ": " + std::to_string(percent) +
                             " % of the cells are filled, a blob (at most " + std::to_string(kMaxFilledPercent) +
                             " %, or list it in " + listPath.string() + ")");
        // Reveal contrast: the outline must stay visible against the background.
        auto contrast = outlineContrast(art);
        // Comparing products avoids both rounding and a division by zero: with no edges at all
        // both sides are 0 and the picture passes.
        if (contrast.weak * 100 > kMaxWeakEdgePercent * contrast.edges)
            errors.push_back(art.path + ": the reveal hides its outline, " + std::to_string(contrast.weak) + " of " +
                             std::to_string(contrast.edges) + " outline edges (" +
                             percentText(contrast.weak, contrast.edges) +
                             ") join colours closer than CIEDE2000 15 (at most 30 %)");
    }
}

// The share of the way through a group, bent into waves: each wave climbs for a few
// levels and falls back for a breather, and the waves grow in from nothing so that the
// first levels of a group are its simplest.
double curveTarget(int i, int n) {
    constexpr int kWave = 12;          // levels per wave
    constexpr double kDepth = 0.6;     // how far a wave reaches above the trend
    constexpr int kGrowIn = 6;         // levels over which the waves reach full depth
    // A group of one level has no distance to cover, so its trend is 0 and n - 1 is never used as
    // a zero divisor.
    const double trend = n > 1 ? double(i) / (n - 1) : 0;
    const double phase = double(i % kWave) / kWave;
    const double wave = phase < 0.5 ? 2 * phase : 2 - 2 * phase;
    const double depth = kDepth * std::min(1.0, double(i) / kGrowIn);
    // The trend carries 0.4 of the value and the wave up to 0.6. With n = 25, place 6 has trend
    // 0.25 on a full crest, giving 0.1 + 0.6 = 0.7, while place 12 has trend 0.5 in a trough,
    // giving 0.2. So place 12 receives an easier level although it comes later.
    return (1 - kDepth) * trend + depth * wave;
}

// Sorts by score, easiest first, with the stem as tie break so that equal scores always land the
// same way. Without waves this is the final order; with waves it is the supply from which the
// places are filled.
void orderGroup(std::vector<Level>& group, bool waves) {
    std::stable_sort(group.begin(), group.end(), [](const Level& a, const Level& b) {
        if (a.difficulty.score != b.difficulty.score) return a.difficulty.score < b.difficulty.score;
        return a.art.stem < b.art.stem;
    });
    if (!waves) return;
    // The k-th easiest level goes to the place with the k-th lowest target.
    const int n = int(group.size());
    // A list of positions, sorted by their target instead of by their index. Positions with equal
    // targets keep their order, so the easier level goes to the earlier one.
    std::vector<int> places(n);
    for (int i = 0; i < n; ++i)
        places[i] = i;
    std::stable_sort(places.begin(), places.end(),
                     [&](int a, int b) { return curveTarget(a, n) < curveTarget(b, n); });
    std::vector<Level> ordered(n);
    // If places begins 0, 1, 12, the three easiest levels go to positions 0, 1 and 12. Each
    // position occurs once in places, so every slot of ordered is filled and no level is moved
    // twice.
    for (int k = 0; k < n; ++k)
        ordered[places[k]] = std::move(group[k]);
    group = std::move(ordered);
    // Edge logic now and then: where a stretch of levels has gone without it, the
    // stretch's hardest level changes places with the later edge level closest to it in
    // score, so the wave keeps its shape.
    constexpr int kEdgeEvery = 10;
    // True for any tier other than Overlap, so chain levels count as well as edge levels.
    auto needsEdge = [&](int i) { return group[i].difficulty.tier != Tier::Overlap; };
    // Position of the latest level that needs more than overlap. Starting at -1 lets the opening
    // stretch count like any other: it is full at i = 9, after ten levels.
    int last = -1;
    for (int i = 0; i < n; ++i) {
        if (needsEdge(i)) {
            last = i;
            continue;
        }
        if (i - last < kEdgeEvery) continue;
        int peak = last + 1;
        for (int k = last + 1; k <= i; ++k)
            if (group[k].difficulty.score > group[peak].difficulty.score) peak = k;
        // Only levels after i are candidates, so stretches already settled are left alone. On
        // equal closeness the earlier candidate wins.
        int best = -1;
        for (int j = i + 1; j < n; ++j)
            if (needsEdge(j) && (best < 0 || std::abs(group[j].difficulty.score - group[peak].difficulty.score) <
                                                 std::abs(group[best].difficulty.score - group[peak].difficulty.score)))
                best = j;
        // No such level is left further on, so later stretches cannot be broken up either.
        if (best < 0) break;
        std::swap(group[peak], group[best]);
        last = peak;
        // The scan resumes right behind the level just swapped in, because the rest of the old
        // stretch now counts towards the next one. As last grows with each swap, the loop comes to
        // an end.
        i = peak;
    }
}

} // namespace

// Levels are moved into three groups and back, so pointers or references into the vector no longer
// name the same level afterwards. Levels marked first keep their order and lead, then come the 5x5
// ones by score, then all others in waves.
void orderLevels(std::vector<Level>& levels) {
    std::vector<Level> first, small, large;
    for (auto& level : levels)
        (level.art.first ? first : level.art.side == 5 ? small : large).push_back(std::move(level));
    orderGroup(small, false);
    orderGroup(large, true);
    levels.clear();
    for (auto* group : {&first, &small, &large})
        for (auto& level : *group)
            levels.push_back(std::move(level));
}

std::string checkLevel(const ArtFile& art, solver::SolveResult& solved) {
    auto answer = art.answer();
    int filled = 0;
    for (auto v : answer.cells)
        filled += v;
    // An empty picture is turned away before the solver runs, as its clues would be trivially
    // unique.
    if (filled == 0) return art.path + ": the picture has no filled cell";
    solved = solver::solvePicture(answer);
    switch (solved.verdict) {
    case solver::Verdict::Unique:
        // The picture always satisfies its own clues, so a single solution has to be the picture.
        // A difference means that solver and picture disagree about the clues.
        if (solved.solutions.front() != answer)
            return art.path + ": the solver's solution differs from the picture";
        return {};
    case solver::Verdict::Ambiguous: {
        // Lists where the first two solutions disagree, which shows the artist the cells to change
        // to make the clues unique.
        std::vector<solver::CellPos> differ;
        const auto& a = solved.solutions[0];
        const auto& b = solved.solutions[1];
        for (int r = 0; r < a.height; ++r)
            for (int c = 0; c < a.width; ++c)
                if (a.at(r, c) != b.at(r, c)) differ.push_back({r, c});
        return art.path + ": ambiguous, the clues have more than one solution; line logic leaves " +
               std::to_string(solved.undecided.size()) +
               " cells undecided: " + solver::cellList(solved.undecided, 100) + "; two solutions differ at " +
               solver::cellList(differ, 100);
    }
    case solver::Verdict::NeedsGuessing:
        return art.path + ": needs guessing, line logic stalls with " +
               std::to_string(solved.undecided.size()) +
               " cells undecided: " + solver::cellList(solved.undecided, 100);
    case solver::Verdict::NoSolution:
    case solver::Verdict::Stalled:
        break;
    }
    return art.path + ": the solver found no solution";
}

// Starts from an empty catalogue but appends to errors. Success is judged by whether the list
// grew, so messages the caller already had do not count. After a failure out still holds what
// could be built.
bool buildCatalogue(const fs::path& artDir, Catalogue& out, std::vector<std::string>& errors) {
    out = Catalogue{};
    std::size_t errorsBefore = errors.size();
    loadLevels(artDir / "levels", out.levels, errors);
    loadLevels(artDir / "bonus", out.bonus, errors);
    std::string error;
    if (!loadArt(artDir / "default.txt", false, out.fallback, error)) errors.push_back(error);

    // The lesson is level 1, whatever its rating.
    int firsts = 0;
    for (auto& level : out.levels) {
        if (!level.art.first) continue;
        ++firsts;
        if (!sameAsLesson(level.art))
            errors.push_back(level.art.path +
                             ": \"order: first\" is the lesson level, whose answer is fixed");
    }
    // Counted over levels that loaded and solved, so a lesson that fails its own check is also
    // reported here as missing.
    if (firsts != 1)
        errors.push_back((artDir / "levels").string() + ": exactly one level must say \"order: first\"");
    for (auto& level : out.bonus)
        if (level.art.first) errors.push_back(level.art.path + ": a bonus level cannot be \"order: first\"");

    // These pointers are good only until orderLevels moves the levels about, so the picture checks
    // have to run before it.
    std::vector<const Level*> all;
    for (auto* list : {&out.levels, &out.bonus})
        for (auto& level : *list)
            all.push_back(&level);
    checkPictures(artDir, all, errors);

    // Sorting comes before numbering, and numbering before the bonus rules, which store the final
    // numbers.
    orderLevels(out.levels);
    orderLevels(out.bonus);
    for (std::size_t i = 0; i < out.levels.size(); ++i) {
        out.levels[i].number = int(i) + 1;
        out.levels[i].picture = numbered(out.levels[i].number, 3) + ".png";
    }
    for (std::size_t i = 0; i < out.bonus.size(); ++i) {
        out.bonus[i].number = kFirstBonusNumber + int(i);
        out.bonus[i].picture = numbered(out.bonus[i].number, 5) + ".png";
    }

    // Daily bonus rules: one per theme, then the cross-theme rules.
    std::map<std::string, std::vector<int>> byTheme;
    std::map<std::string, int> byStem;
    for (auto& level : out.levels) {
        byTheme[level.art.theme].push_back(level.number);
        byStem[level.art.stem] = level.number;
    }
    std::vector<std::pair<int, std::vector<std::string>>> rows;
    auto themesPath = artDir / "themes.txt";
    std::set<std::string> themesListed;
    if (readTable(themesPath, rows, errors)) {
        for (auto& [line, f] : rows) {
            std::string where = themesPath.string() + ":" + std::to_string(line) + ": ";
            // The row may be short, so each field is guarded while the rule is put together. The
            // size test that follows then rejects anything but four fields before f[1] is read.
            BonusRule rule{
                "theme", f.size() > 0 ? f[0] : "", f.size() > 2 ? f[2] : "", f.size() > 3 ? f[3] : "", 0, {}};
            if (f.size() != 4 || !toInt(f[1], rule.price) || !titleFits(rule.titleJp) ||
                !titleFits(rule.titleEn)) {
                errors.push_back(where + "expected \"tag | price | Japanese title | English title\"");
                continue;
            }
            if (!themesListed.insert(rule.tag).second)
                errors.push_back(where + "theme \"" + rule.tag + "\" listed twice");
            // The numbers are ascending already, because levels were added to the map in catalogue
            // order. A tag no level uses gets an empty list and falls to the size test.
            rule.numbers = byTheme[rule.tag];
            if (rule.numbers.size() < 3) {
                errors.push_back(where + "theme \"" + rule.tag + "\" has " +
                                 std::to_string(rule.numbers.size()) +
                                 " levels; a rule needs three artworks to hang");
                continue;
            }
            out.rules.push_back(std::move(rule));
        }
    }
    for (auto& level : out.levels)
        if (!themesListed.count(level.art.theme))
            errors.push_back(level.art.path + ": theme \"" + level.art.theme + "\" is not in " +
                             themesPath.string());
    // readTable appends, so without this the theme rows would be read again as combos.
    rows.clear();
    auto combosPath = artDir / "combos.txt";
    if (readTable(combosPath, rows, errors)) {
        for (auto& [line, f] : rows) {
            std::string where = combosPath.string() + ":" + std::to_string(line) + ": ";
            BonusRule rule{"cross", "mix", f.size() > 0 ? f[0] : "", f.size() > 1 ? f[1] : "", 0, {}};
            if (f.size() != 4 || !toInt(f[2], rule.price) || !titleFits(rule.titleJp) ||
                !titleFits(rule.titleEn)) {
                errors.push_back(where +
                                 "expected \"Japanese title | English title | price | stem stem stem\"");
                continue;
            }
            std::istringstream members(f[3]);
            std::string stem;
            bool known = true;
            // A prefix test. The field was trimmed, so the word "colour" with nothing after it
            // does not match and is looked up as a stem.
            if (f[3].rfind("colour ", 0) == 0) {
                // A colour rule: the pictures themselves say who is in it.
                std::string colour = trim(f[3].substr(7));
                // The lesson level is left out of colour rules, whatever its colours, though a
                // theme or a list of stems can include it. Walking in catalogue order keeps the
                // numbers ascending.
                for (auto& level : out.levels)
                    if (!level.art.first && pictureIs(level.art, colour)) rule.numbers.push_back(level.number);
                if (rule.numbers.size() < 3)
                    errors.push_back(where + "only " + std::to_string(rule.numbers.size()) +
                                     " pictures are mostly " + colour + "; a rule needs at least three artworks");
                else
                    out.rules.push_back(std::move(rule));
                continue;
            }
            while (members >> stem) {
                auto it = byStem.find(stem);
                if (it == byStem.end()) {
                    errors.push_back(where + "\"" + stem + "\" is no level of the main catalogue");
                    // The loop carries on so that all unknown stems of the row are reported, but
                    // the rule itself is dropped.
                    known = false;
                } else {
                    rule.numbers.push_back(it->second);
                }
            }
            // Stems may be written in any order and more than once. Levels 7, 3 and 7 become 3 and
            // 7, which is then too few for a rule.
            std::sort(rule.numbers.begin(), rule.numbers.end());
            rule.numbers.erase(std::unique(rule.numbers.begin(), rule.numbers.end()), rule.numbers.end());
            // With an unknown stem the row has its error already, so the count is not reported on
            // top.
            if (known && rule.numbers.size() < 3)
                errors.push_back(where + "a rule needs at least three artworks");
            if (known && rule.numbers.size() >= 3) out.rules.push_back(std::move(rule));
        }
    }
    return errors.size() == errorsBefore;
}

// Each level is one heading line followed by one line per grid row, top first, with nothing
// between levels. A reader needs the side in the heading to know how many rows follow. Fields are
// not quoted, so a comma in a title would shift those after it.
std::string levelsText(const std::vector<Level>& levels) {
    std::string text;
    for (auto& level : levels) {
        text += std::to_string(level.number) + "," + level.picture + "," + level.art.titleJp + "," +
                level.art.titleEn + "," + std::to_string(level.art.side) + "\n";
        auto answer = level.art.answer();
        for (int r = 0; r < answer.height; ++r) {
            for (int c = 0; c < answer.width; ++c) {
                if (c) text += ',';
                text += answer.at(r, c) ? '1' : '0';
            }
            text += '\n';
        }
    }
    return text;
}

std::string dailyBonusText(const std::vector<BonusRule>& rules) {
    // Fields 0, 1 and 4 are for people; the game reads titles, count, price, numbers.
    std::string text = "id,kind,name_jp,name_en,tag,count,price,numbers\n";
    // Ids are positions in the rule list, themes before combos, so adding or removing a rule
    // renumbers the ones behind it.
    int id = 1;
    for (auto& rule : rules) {
        // The count comes before the numbers because their list has no fixed length and runs to
        // the end of the line.
        text += std::to_string(id++) + "," + rule.kind + "," + rule.titleJp + "," + rule.titleEn + "," +
                rule.tag + "," + std::to_string(rule.numbers.size()) + "," + std::to_string(rule.price);
        for (int n : rule.numbers)
            text += "," + std::to_string(n);
        text += "\n";
    }
    return text;
}

platform::Picture levelPicture(const ArtFile& art) {
    // Whole cells of equal size, so the board's sampling at each cell's corner and a
    // museum frame of any size both see clean blocks.
    const int cell = std::max(1, 100 / art.side);
    platform::Picture picture;
    picture.width = picture.height = art.side * cell;
    picture.rgba.assign(std::size_t(picture.width) * picture.height * 4, 255);
    for (int y = 0; y < picture.height; ++y) {
        std::uint8_t* row = picture.rowTopDown(y);
        for (int x = 0; x < picture.width; ++x) {
            std::uint32_t rgb = art.colourAt(y / cell, x / cell);
            row[x * 4 + 0] = std::uint8_t(rgb >> 16);
            row[x * 4 + 1] = std::uint8_t(rgb >> 8);
            row[x * 4 + 2] = std::uint8_t(rgb);
            row[x * 4 + 3] = 255;
        }
    }
    return picture;
}

namespace {

bool writeText(const fs::path& path, const std::string& text, std::string& error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), std::streamsize(text.size()));
    // Closing flushes what is still buffered, so a full disk shows up in the test below and not
    // after it.
    out.close();
    if (!out) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

// At least one digit must stand before the extension: "012.png" matches, ".png" and "default.png"
// do not. This decides what writeCatalogue may delete, so other files in the folder are left
// alone.
bool numberedPictureName(const std::string& name) {
    if (name.size() < 5 || !name.ends_with(".png")) return false;
    return std::all_of(name.begin(), name.end() - 4, [](char ch) { return ch >= '0' && ch <= '9'; });
}

} // namespace

// Stops at the first failure with its reason in error, leaving files already written in place.
// Removing old pictures comes last, so it is not reached unless everything new was written.
bool writeCatalogue(const Catalogue& catalogue, const fs::path& outDir, std::string& error) {
    std::error_code ec;
    fs::create_directories(outDir / "level_images", ec);
    if (ec) {
        error = "cannot create " + (outDir / "level_images").string() + ": " + ec.message();
        return false;
    }
    if (!writeText(outDir / "levels", levelsText(catalogue.levels), error) ||
        !writeText(outDir / "levels_bonus", levelsText(catalogue.bonus), error) ||
        !writeText(outDir / "DailyBonus", dailyBonusText(catalogue.rules), error))
        return false;
    // Every name written in this run, so that the clean-up can tell current pictures from old
    // ones.
    std::set<std::string> written;
    auto picture = [&](const ArtFile& art, const std::string& name) {
        written.insert(name);
        return platform::writePng(levelPicture(art), outDir / "level_images" / name, &error);
    };
    for (auto* list : {&catalogue.levels, &catalogue.bonus})
        for (auto& level : *list)
            if (!picture(level.art, level.picture)) return false;
    if (!picture(catalogue.fallback, "default.png")) return false;
    // Collected first and removed afterwards, because deleting entries while a directory iterator
    // runs may or may not affect what it still returns.
    std::vector<fs::path> stale;
    for (auto& e : fs::directory_iterator(outDir / "level_images", ec)) {
        auto name = e.path().filename().string();
        if (e.is_regular_file() && numberedPictureName(name) && !written.count(name))
            stale.push_back(e.path());
    }
    for (auto& path : stale)
        fs::remove(path, ec);
    return true;
}

} // namespace levelgen
