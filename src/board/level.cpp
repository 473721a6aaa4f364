/*
 * Turns a level into JSON and back, and refuses text that does not describe a playable level.
 * Tables of member pointers tie the numbered fields to indexes, so the constructor, the getters,
 * the writer and the parser walk them with the same loops. Parsing goes from text to JSON, through
 * a Reader that checks and converts each member, to a few rules about the level as a whole. The
 * first fault stops the parse and becomes a short one-line message, which ReadLevelFile logs with
 * the file's name.
 */
#include "board/level.h"

#include <climits>
#include <cmath>

#include "board/block_catalogue.h"
#include "platform/core/log.h"

namespace bonbrio {

namespace {

using platform::Json;
using platform::OrderedJson;
using platform::Vec4;

// The position in this table is the number in the member's name and in its JSON key. Reordering an
// entry would swap columns both in the grids handed out and in the files.
constexpr std::array<LevelColumn<bool> Level::*, 9> kBubbleColumns{
    &Level::gridBubbleList0, &Level::gridBubbleList1, &Level::gridBubbleList2,
    &Level::gridBubbleList3, &Level::gridBubbleList4, &Level::gridBubbleList5,
    &Level::gridBubbleList6, &Level::gridBubbleList7, &Level::gridBubbleList8};
constexpr std::array<LevelColumn<int> Level::*, 9> kTypeColumns{
    &Level::gridTypeList0, &Level::gridTypeList1, &Level::gridTypeList2,
    &Level::gridTypeList3, &Level::gridTypeList4, &Level::gridTypeList5,
    &Level::gridTypeList6, &Level::gridTypeList7, &Level::gridTypeList8};
constexpr std::array<LevelColumn<bool> Level::*, 9> kCageColumns{
    &Level::gridCageList0, &Level::gridCageList1, &Level::gridCageList2,
    &Level::gridCageList3, &Level::gridCageList4, &Level::gridCageList5,
    &Level::gridCageList6, &Level::gridCageList7, &Level::gridCageList8};
constexpr std::array<LevelColumn<int> Level::*, 9> kLifeAndMoveColumns{
    &Level::gridLifeAndMoveList0, &Level::gridLifeAndMoveList1, &Level::gridLifeAndMoveList2,
    &Level::gridLifeAndMoveList3, &Level::gridLifeAndMoveList4, &Level::gridLifeAndMoveList5,
    &Level::gridLifeAndMoveList6, &Level::gridLifeAndMoveList7, &Level::gridLifeAndMoveList8};
// Same scheme for the six flags: index k stands for the JSON key "isBlock" + k + "Active".
constexpr std::array<bool Level::*, 6> kBlockActiveFlags{
    &Level::isBlock0Active, &Level::isBlock1Active, &Level::isBlock2Active,
    &Level::isBlock3Active, &Level::isBlock4Active, &Level::isBlock5Active};

// Makes the keys of the grid columns, such as "gridTypeList3" for k = 3. Writer and parser both
// use it, so their keys cannot drift apart.
std::string Numbered(const char* base, int k) {
    std::string name = base;
    name += std::to_string(k);
    return name;
}

std::string BlockActiveName(int k) {
    std::string name = "isBlock";
    name += std::to_string(k);
    name += "Active";
    return name;
}

// Gathers nine separate members into one grid, copying them, so changing the result leaves the
// level as it was. Element [k][j] of the grid is entry j of the member whose name ends in k.
template <class T, std::size_t N>
LevelColumns<T> Columns(const Level& level, const std::array<LevelColumn<T> Level::*, N>& group) {
    LevelColumns<T> out{};
    for (std::size_t k = 0; k < N; ++k)
        out[k] = level.*group[k];
    return out;
}

// The reverse of Columns, used by the constructor: grid[k][j] goes to entry j of the k-th member.
template <class T, std::size_t N>
void CopyColumns(Level& level, const std::array<LevelColumn<T> Level::*, N>& group,
                 const LevelColumns<T>& grid) {
    for (std::size_t k = 0; k < N; ++k)
        for (std::size_t j = 0; j < 9; ++j)
            (level.*group[k])[j] = grid[k][j];
}

// Whole numbers only, within 32 bits; a float that holds a whole number (22.0) counts.
bool ToInt(const Json& v, int& out) {
    // Unsigned values are tested first because they also count as integers; one above the signed
    // 64-bit range would turn negative if read as int64 and could slip through the range check.
    if (v.is_number_unsigned()) {
        auto u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(INT_MAX))
            return false;
        out = static_cast<int>(u);
        return true;
    }
    if (v.is_number_integer()) {
        auto i = v.get<std::int64_t>();
        if (i < INT_MIN || i > INT_MAX)
            return false;
        out = static_cast<int>(i);
        return true;
    }
    if (v.is_number_float()) {
        double d = v.get<double>();
        // The range is checked before the cast, since converting a double that does not fit an int
        // is undefined. 22.0 passes and becomes 22; 22.5 fails because its floor is 22.
        if (!std::isfinite(d) || std::floor(d) != d || d < INT_MIN || d > INT_MAX)
            return false;
        out = static_cast<int>(d);
        return true;
    }
    return false;
}

// Reads typed members out of one JSON object. Each reading method returns false on a fault and
// leaves its output untouched, with the reason in fault(). An absent optional member is no fault:
// the output keeps its earlier value, so defaults must be set before reading. It holds only a
// reference to the object, which has to outlive it.
class Reader {
  public:
    explicit Reader(const Json& object) : object_(object) {}

    const std::string& fault() const { return fault_; }

    // Null counts as absent.
    const Json* Member(const std::string& name) const {
        // Takes an object only; the caller checks that before building a Reader.
        auto it = object_.find(name);
        if (it == object_.end() || it->is_null())
            return nullptr;
        return &*it;
    }

    bool Int(const std::string& name, int& out, bool required = false) {
        const Json* v = Member(name);
        // Absent and null are treated alike: a fault when the member is required, otherwise
        // success with out unchanged.
        if (!v)
            return required ? Fail(name + " is missing") : true;
        if (!ToInt(*v, out))
            return WrongType(name, "a whole number", *v);
        return true;
    }

    bool Bool(const std::string& name, bool& out) {
        const Json* v = Member(name);
        if (!v)
            return true;
        if (!v->is_boolean())
            return WrongType(name, "true or false", *v);
        out = v->get<bool>();
        return true;
    }

    bool IntList(const std::string& name, std::vector<int>& out, bool required = false) {
        const Json* v = Member(name);
        if (!v)
            return required ? Fail(name + " is missing") : true;
        if (!v->is_array())
            return WrongType(name, "an array", *v);
        // Collected in a local list and moved out only when every entry has converted, so a fault
        // in the last entry does not leave half a list behind.
        std::vector<int> values;
        values.reserve(v->size());
        for (std::size_t i = 0; i < v->size(); ++i) {
            int value = 0;
            if (!ToInt((*v)[i], value))
                return WrongType(Entry(name, i), "a whole number", (*v)[i]);
            values.push_back(value);
        }
        out = std::move(values);
        return true;
    }

    // Keeps "no list" apart from "empty list": absent or null gives nullopt, while [] gives a
    // present, empty vector. Unlike the other optional reads, absence overwrites the output.
    bool OptionalIntList(const std::string& name, std::optional<std::vector<int>>& out) {
        if (!Member(name)) {
            out.reset();
            return true;
        }
        std::vector<int> values;
        if (!IntList(name, values))
            return false;
        out = std::move(values);
        return true;
    }

    bool IntColumn(const std::string& name, LevelColumn<int>& out) {
        return Column(
            name, out, [](const Json& e, int& value) { return ToInt(e, value); }, "a whole number");
    }

    // Only real JSON booleans are accepted; 0 and 1 are refused rather than converted.
    bool BoolColumn(const std::string& name, LevelColumn<bool>& out) {
        return Column(
            name, out,
            [](const Json& e, bool& value) {
                if (!e.is_boolean())
                    return false;
                value = e.get<bool>();
                return true;
            },
            "true or false");
    }

    // Reads an array of objects with the keys x, y, z and w. A key that is missing keeps the value
    // a new Vec4 starts with; a key with a bad value fails the whole list.
    bool Macarons(const std::string& name, std::vector<Vec4>& out) {
        const Json* v = Member(name);
        if (!v)
            return true;
        if (!v->is_array())
            return WrongType(name, "an array", *v);
        std::vector<Vec4> entries;
        for (std::size_t i = 0; i < v->size(); ++i) {
            const Json& e = (*v)[i];
            // Names the entry for messages, as in "macaronList[2]"; MacaronNumber adds the key to
            // give "macaronList[2].w".
            const std::string entry = Entry(name, i);
            if (!e.is_object())
                return WrongType(entry, "an object", e);
            Vec4 m;
            if (!MacaronNumber(e, entry, "x", m.x) || !MacaronNumber(e, entry, "y", m.y) ||
                !MacaronNumber(e, entry, "z", m.z) || !MacaronNumber(e, entry, "w", m.w))
                return false;
            entries.push_back(m);
        }
        out = std::move(entries);
        return true;
    }

    // Returns false so that a caller can record the reason and leave in one statement. A second
    // call replaces the first reason, so reading has to stop at the first fault.
    bool Fail(std::string reason) {
        fault_ = std::move(reason);
        return false;
    }

  private:
    static std::string Entry(const std::string& name, std::size_t i) {
        std::string s = name;
        s += '[';
        s += std::to_string(i);
        s += ']';
        return s;
    }

    bool WrongType(const std::string& name, const char* expected, const Json& found) {
        std::string reason = name;
        reason += " should be ";
        reason += expected;
        reason += ", not ";
        // A number is shown with its value, as in "gridTypeList3[4] should be a whole number, not
        // the number 22.5". Anything else is shown by type alone, so a long string or array is not
        // copied into the message.
        reason += found.is_number() ? "the number " + found.dump() : std::string(found.type_name());
        return Fail(std::move(reason));
    }

    // Shared by IntColumn and BoolColumn, which differ only in the converter and the wording. An
    // absent column is accepted and stays as it was, but one that is present needs exactly 9
    // entries.
    template <class T, class Convert>
    bool Column(const std::string& name, LevelColumn<T>& out, Convert convert,
                const char* expected) {
        const Json* v = Member(name);
        if (!v)
            return true;
        if (!v->is_array())
            return WrongType(name, "an array of 9", *v);
        if (v->size() != out.size())
            return Fail(name + " has " + std::to_string(v->size()) + " entries, 9 expected");
        // Filled completely before it is copied to out, so a bad entry does not leave a mixed
        // column.
        LevelColumn<T> values{};
        for (std::size_t j = 0; j < values.size(); ++j) {
            T value{};
            if (!convert((*v)[j], value))
                return WrongType(Entry(name, j), expected, (*v)[j]);
            values[j] = value;
        }
        out = values;
        return true;
    }

    // A macaron's numbers are small whole values (code, column, row, count); anything beyond
    // 32 bits could never be used as one.
    bool MacaronNumber(const Json& entry, const std::string& entryName, const char* key,
                       float& out) {
        auto it = entry.find(key);
        if (it == entry.end() || it->is_null())
            return true;
        const std::string name = entryName + "." + key;
        if (!it->is_number())
            return WrongType(name, "a number", *it);
        // Fractions pass here, unlike in ToInt; only infinite, undefined or out-of-range numbers
        // are refused. The result is stored as a float, which holds whole numbers exactly up to
        // 16,777,216.
        double d = it->get<double>();
        if (!std::isfinite(d) || d < INT_MIN || d > INT_MAX)
            return Fail(name + " is out of range");
        out = static_cast<float>(d);
        return true;
    }

    const Json& object_;
    std::string fault_;
};

// Log lines stay single lines of readable length, whatever the file held.
std::string OneLine(std::string_view outside, std::size_t maxLength = 240) {
    // Joined to one line first, so that the length limit applies to the text that is really
    // logged.
    std::string text = platform::OneLine(outside);
    if (text.size() > maxLength) {
        // The limit covers the text without the dots, so the result can reach maxLength + 3 bytes.
        text.resize(maxLength);
        text += "...";
    }
    return text;
}

}  // namespace

// Takes the grids whole and spreads them over the numbered members. The lists come by value and
// are moved in, so a caller can hand over its own without a copy. The six isBlock flags have no
// parameter and are not assigned here.
Level::Level(int number_, std::vector<int> requirements_, const LevelColumns<bool>& gridBubbleList,
             const LevelColumns<int>& gridTypeList, const LevelColumns<bool>& gridCageList,
             const LevelColumns<int>& gridLifeAndMoveList, int numberOfMoves_,
             std::vector<int> newBlockTypesList_,
             std::optional<std::vector<int>> colorChangingList_,
             std::vector<platform::Vec4> macaronList_)
    : number(number_),
      requirements(std::move(requirements_)),
      newBlockTypesList(std::move(newBlockTypesList_)),
      colorChangingList(std::move(colorChangingList_)),
      macaronList(std::move(macaronList_)),
      numberOfMoves(numberOfMoves_) {
    CopyColumns(*this, kBubbleColumns, gridBubbleList);
    CopyColumns(*this, kTypeColumns, gridTypeList);
    CopyColumns(*this, kCageColumns, gridCageList);
    CopyColumns(*this, kLifeAndMoveColumns, gridLifeAndMoveList);
}

LevelColumns<int> Level::GetGridTypeList() const {
    return Columns(*this, kTypeColumns);
}

LevelColumns<bool> Level::GetBubbleList() const {
    return Columns(*this, kBubbleColumns);
}

LevelColumns<bool> Level::GetCageList() const {
    return Columns(*this, kCageColumns);
}

LevelColumns<int> Level::GetLifeAndMoveList() const {
    return Columns(*this, kLifeAndMoveColumns);
}

// Writes every member under the key ParseLevel reads. The object keeps insertion order, so the
// order of these statements is the order in the output.
OrderedJson LevelToJson(const Level& level) {
    OrderedJson j = OrderedJson::object();
    j["number"] = level.number;
    j["requirements"] = level.requirements;
    for (int k = 0; k < 9; ++k)
        j[Numbered("gridBubbleList", k)] = level.*kBubbleColumns[k];
    for (int k = 0; k < 9; ++k)
        j[Numbered("gridTypeList", k)] = level.*kTypeColumns[k];
    for (int k = 0; k < 9; ++k)
        j[Numbered("gridCageList", k)] = level.*kCageColumns[k];
    for (int k = 0; k < 9; ++k)
        j[Numbered("gridLifeAndMoveList", k)] = level.*kLifeAndMoveColumns[k];
    for (int k = 0; k < 6; ++k)
        j[BlockActiveName(k)] = level.*kBlockActiveFlags[k];
    j["newBlockTypesList"] = level.newBlockTypesList;
    // A missing list is written as null, which the parser reads back as missing; an empty one is
    // written as [] and comes back empty.
    if (level.colorChangingList)
        j["colorChangingList"] = *level.colorChangingList;
    else
        j["colorChangingList"] = nullptr;
    OrderedJson macarons = OrderedJson::array();
    // Each inner pair begins with a string, so the braces build an object with four keys rather
    // than an array of arrays.
    for (const Vec4& m : level.macaronList)
        macarons.push_back({{"x", m.x}, {"y", m.y}, {"z", m.z}, {"w", m.w}});
    j["macaronList"] = std::move(macarons);
    j["numberOfMoves"] = level.numberOfMoves;
    return j;
}

std::string WriteLevelJson(const Level& level) {
    return LevelToJson(level).dump();
}

// Returns the level, or nullopt with the reason in fault. The caller may pass null for fault, and
// on success it is not written.
std::optional<Level> ParseLevel(std::string_view text, std::string* fault) {
    // Every failure leaves through here, so each message is cut to one short line before a caller
    // sees it, including those that quote the text being parsed.
    auto report = [&](std::string reason) -> std::optional<Level> {
        if (fault)
            *fault = OneLine(reason);
        return std::nullopt;
    };
    std::string parseError;
    std::optional<Json> parsed = platform::ParseJson(text, &parseError);
    if (!parsed)
        return report("not JSON (" + parseError + ")");
    if (!parsed->is_object())
        return report(std::string("not a JSON object but ") + parsed->type_name());

    Level level;
    Reader r(*parsed);
    // From here on ok guards each read, by loop condition or by &&, so nothing is read after the
    // first fault and r.fault() still names that one. The level may be partly filled by then, but
    // it is dropped.
    bool ok = r.Int("number", level.number) && r.IntList("requirements", level.requirements);
    for (int k = 0; ok && k < 9; ++k)
        ok = r.BoolColumn(Numbered("gridBubbleList", k), level.*kBubbleColumns[k]);
    for (int k = 0; ok && k < 9; ++k)
        ok = r.IntColumn(Numbered("gridTypeList", k), level.*kTypeColumns[k]);
    for (int k = 0; ok && k < 9; ++k)
        ok = r.BoolColumn(Numbered("gridCageList", k), level.*kCageColumns[k]);
    for (int k = 0; ok && k < 9; ++k)
        ok = r.IntColumn(Numbered("gridLifeAndMoveList", k), level.*kLifeAndMoveColumns[k]);
    for (int k = 0; ok && k < 6; ++k)
        ok = r.Bool(BlockActiveName(k), level.*kBlockActiveFlags[k]);
    // Only newBlockTypesList and numberOfMoves are required; every other member may be left out
    // and keeps what a new Level holds.
    ok = ok && r.IntList("newBlockTypesList", level.newBlockTypesList, true) &&
         r.OptionalIntList("colorChangingList", level.colorChangingList) &&
         r.Macarons("macaronList", level.macaronList) &&
         r.Int("numberOfMoves", level.numberOfMoves, true);
    if (!ok)
        return report(r.fault());
    // A level starts with a move to play; the counter only counts down from there.
    if (level.numberOfMoves < 1)
        return report("numberOfMoves should be at least 1, not " +
                      std::to_string(level.numberOfMoves));

    // Toys are queued, never drawn, so a refill needs one code that is not a toy.
    bool drawable = false;
    // One code outside 40 to 47 is enough: {40, 3} passes, {40, 41} does not, and an empty list
    // fails as well because the flag is never set.
    for (int code : level.newBlockTypesList)
        drawable = drawable || !IsToyCode(code);
    if (!drawable)
        return report("newBlockTypesList holds no code that is not a toy (40-47)");
    return level;
}

// Parses like ParseLevel but logs the fault instead of handing it back, so the caller only needs
// to test the result.
std::optional<Level> ReadLevelFile(std::string_view fileName, std::string_view text) {
    std::string fault;
    std::optional<Level> level = ParseLevel(text, &fault);
    if (!level) {
        std::string line = "Level file ";
        // The name gets a tighter limit than the fault, leaving room for both: at most 123 bytes
        // of name and 243 of reason, since ParseLevel has already shortened the latter.
        line += OneLine(fileName, 120);
        line += ": ";
        line += fault;
        platform::Log(line);
    }
    return level;
}

}  // namespace bonbrio
