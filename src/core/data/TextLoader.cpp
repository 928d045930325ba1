/*
 * Turns data-file text into DicDictionary entries and back. LoadText runs a Reader that walks the
 * text once, line by line; ParseValue recurses into brackets, and each bare value goes through
 * ParseBaseValue, which infers its kind. SaveText and ValueText go through AppendValue, which uses
 * the same ParseBaseValue to refuse text that would come back as another kind. Both directions
 * thus depend on one set of rules: a change to what the reader accepts must be matched in
 * StringProblem, CheckKey and FloatText.
 */
#include "core/data/TextLoader.h"

#include <charconv>
#include <cmath>
#include <map>
#include <system_error>

#include "core/data/DataError.h"
#include "engine/log/Log.h"

namespace brakk {

namespace {

// Bounds the recursion of ParseValue, so a long run of opening brackets ends in a DataError rather
// than an exhausted stack.
constexpr int kMaxNesting = 64;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// std::from_chars accepts a leading minus but no plus, so a plus is cut off before the conversion.
std::string_view WithoutPlus(std::string_view text) {
    return !text.empty() && text[0] == '+' ? text.substr(1) : text;
}

bool ReadsAsInt(std::string_view text, int32_t& out) {
    std::string_view body = text;
    // Only one sign is taken off, so in +-5 the minus is left over and fails the digit test;
    // otherwise WithoutPlus would turn it into a valid -5.
    if (!body.empty() && (body[0] == '+' || body[0] == '-')) body.remove_prefix(1);
    if (body.empty()) return false;
    for (char c : body) {
        if (!IsDigit(c)) return false;
    }
    std::string_view digits = WithoutPlus(text);
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), out);
    // Digits that overflow 32 bits fail here, so 2147483648 is no INT and goes on to read as a
    // FLOAT.
    return ec == std::errc() && end == digits.data() + digits.size();
}

// Digits with an optional "." and fraction (or "." and at least one digit), then an
// optional exponent. Spelled-out infinity and not-a-number do not match.
bool HasFloatForm(std::string_view text) {
    size_t n = 0;
    if (n < text.size() && (text[n] == '+' || text[n] == '-')) ++n;
    size_t intDigits = 0;
    while (n < text.size() && IsDigit(text[n])) ++n, ++intDigits;
    size_t fracDigits = 0;
    if (n < text.size() && text[n] == '.') {
        ++n;
        while (n < text.size() && IsDigit(text[n])) ++n, ++fracDigits;
    }
    // "5." and ".5" are numbers; a lone dot or a lone sign is not.
    if (intDigits == 0 && fracDigits == 0) return false;
    if (n < text.size() && (text[n] == 'e' || text[n] == 'E')) {
        ++n;
        if (n < text.size() && (text[n] == '+' || text[n] == '-')) ++n;
        size_t expDigits = 0;
        while (n < text.size() && IsDigit(text[n])) ++n, ++expDigits;
        if (expDigits == 0) return false;
    }
    return n == text.size();
}

// Numbers a 32-bit float cannot hold (too large, or so small they would become zero)
// are not floats.
bool ReadsAsFloat(std::string_view text, float& out) {
    // from_chars alone would accept "inf" and "nan", so the form is checked first and such words
    // stay text.
    if (!HasFloatForm(text)) return false;
    std::string_view body = WithoutPlus(text);
    auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), out);
    return ec == std::errc() && end == body.data() + body.size();
}

// Shortest digits that read back as the same float; finite values only.
std::string FloatText(float value) {
    char buf[64];
    float magnitude = std::fabs(value);
    // Everyday sizes are written plainly and the rest with an exponent: 0.5 gives 0.5, while
    // 10000000 reaches the upper bound and gives 1e+07.
    bool plain = value == 0 || (magnitude >= 1e-4f && magnitude < 1e7f);
    auto format = plain ? std::chars_format::fixed : std::chars_format::scientific;
    char* end = std::to_chars(buf, buf + sizeof buf, value, format).ptr;
    std::string text(buf, end);
    if (text.find('.') != std::string::npos) return text;
    size_t exponent = text.find('e');
    // Without a fraction 3 would read back as an INT, so it becomes 3.0. The exponent form gets
    // one too: 1e+07 becomes 1.0e+07.
    if (exponent == std::string::npos) return text + ".0";
    return text.insert(exponent, ".0");
}

// The kind a base value's text reads as: INT, then FLOAT, then BOOL, else STRING.
DicEntryPtr ParseBaseValue(std::string_view text) {
    // INT must be tried first, since the text of an INT also has the form of a float.
    int32_t i = 0;
    if (ReadsAsInt(text, i)) return DicEntry::Make(i);
    float f = 0;
    if (ReadsAsFloat(text, f)) return DicEntry::Make(f);
    // Only these two spellings of each boolean count; TRUE stays a STRING.
    if (text == "true" || text == "True") return DicEntry::Make(true);
    if (text == "false" || text == "False") return DicEntry::Make(false);
    return DicEntry::Make(std::string(text));
}

// One pass over one text: pos_ only moves forward, and section_ tells whether a line's value goes
// to the target or to the open section. It holds references to the target and the file name, so it
// must not outlive the call that made it.
class Reader {
public:
    Reader(std::string_view text, DicDictionary& target, const std::string& file, std::vector<std::string>* warnings)
        : t_(text), target_(target), file_(file), warnings_(warnings) {}

    void Run() {
        // Editors that add the mark hide it; read as text, it would become part of the first key.
        if (t_.substr(0, 3) == "\xEF\xBB\xBF") {
            // No line has been counted yet, so the number for the message is set by hand.
            line_ = 1;
            Fail("The file starts with a UTF-8 byte-order mark; save it as UTF-8 without one");
        }
        while (pos_ < t_.size()) {
            ++line_;
            ParseLine();
        }
    }

private:
    [[noreturn]] void Fail(const std::string& message) const { throw DataError(message, line_, file_); }

    // Stores a value under key, which path names for the warning when this text gave it before.
    void Store(DicDictionary& target, std::string key, const std::string& path, DicEntryPtr entry) {
        // seen_ belongs to this Reader, so only a repeat within this text warns; replacing an
        // entry the dictionary held before the load is silent.
        auto [earlier, first] = seen_[&target].emplace(key, line_);
        if (!first) {
            std::string warning = DataError(path + " is given again; it replaces the one of line " +
                                                std::to_string(earlier->second), line_, file_)
                                      .what();
            // The later value stands now, so a third one will name this line.
            earlier->second = line_;
            if (warnings_)
                warnings_->push_back(std::move(warning));
            else
                eng::Log::Warning("[TextLoader] " + warning);
        }
        // Done before Set, while the old dictionary is still there to be walked for the ones
        // nested in it.
        if (DicEntryPtr replaced = target.Find(key); replaced && replaced->type() == DicEntry::EntryType::DICT)
            Forget(replaced->d());
        target.Set(std::move(key), std::move(entry));
    }

    // A dictionary on its way out: a new one may come to live at its address.
    void Forget(const DicDictionary& gone) {
        seen_.erase(&gone);
        for (const auto& [key, entry] : gone)
            if (entry->type() == DicEntry::EntryType::DICT) Forget(entry->d());
    }

    bool At(char c) const { return pos_ < t_.size() && t_[pos_] == c; }
    bool StartsWith(std::string_view s) const { return t_.substr(pos_, s.size()) == s; }

    std::string Excerpt() const {
        // Ten characters on either side of pos_, cut at the ends of the text: at pos_ 3 the
        // excerpt runs from 0 to 13 at most.
        size_t from = pos_ >= 10 ? pos_ - 10 : 0;
        size_t to = std::min(t_.size(), pos_ + 10);
        return std::string(t_.substr(from, to - from));
    }

    void SkipWhiteSpace() {
        while (pos_ < t_.size() && IsBlank(t_[pos_])) ++pos_;
    }

    // A carriage return counts as a line end only together with a line feed; one that is the last
    // character of the text fails too.
    void CheckCarriageReturn(size_t at) const {
        if (at + 1 >= t_.size() || t_[at + 1] != '\n') Fail("No Line Feed (/n) after a Carriage Return (/r)");
    }

    bool TestForNewLine() const {
        if (At('\n')) return true;
        if (At('\r')) {
            CheckCarriageReturn(pos_);
            return true;
        }
        return false;
    }

    // The search stops at //, so a _Begin inside a comment does not open a section.
    bool TestForStringWithinLine(std::string_view s) const {
        size_t end = pos_;
        while (end < t_.size() && t_[end] != '\r' && t_[end] != '\n' && t_.substr(end, 2) != "//") ++end;
        return t_.substr(pos_, end - pos_).find(s) != std::string_view::npos;
    }

    // Reads up to a blank, a comma or stop; a stop of 0 adds no further character. An empty result
    // fails, so no entry gets an empty key.
    std::string GetIdentifier(char stop) {
        size_t start = pos_;
        while (pos_ < t_.size()) {
            char c = t_[pos_];
            if (IsBlank(c) || c == ',' || (stop != 0 && c == stop)) break;
            ++pos_;
        }
        if (pos_ == start) Fail("Failed to read identifier at character " + std::to_string(pos_));
        return std::string(t_.substr(start, pos_ - start));
    }

    void ReadString(std::string_view expected) {
        if (!StartsWith(expected)) {
            Fail("Did not read " + std::string(expected) + " in the following " + Excerpt());
        }
        pos_ += expected.size();
    }

    void ParseLine() {
        SkipWhiteSpace();
        // A last line of blanks is an empty line too.
        if (pos_ >= t_.size() || TestForNewLine() || StartsWith("//")) {
            SkipUntilNewLine();
            return;
        }
        if (!section_) {
            if (TestForStringWithinLine("_Begin")) {
                // Cars_Begin gives the name Cars and the closing mark Cars_End. The name is read
                // up to its first underscore, where _Begin must follow at once, so a section name
                // cannot hold an underscore.
                std::string name = GetIdentifier('_');
                ReadString("_Begin");
                auto entry = DicEntry::MakeDict();
                // Shared with the entry that Store takes over below, so the lines that follow fill
                // the dictionary already in the target.
                section_ = entry->dictPtr();
                sectionEnd_ = name + "_End";
                sectionName_ = name;
                Store(target_, name, "The section " + name, std::move(entry));
            } else if (t_.size() - pos_ == 1) {
                // A single last character at top level is passed over rather than read as a key
                // without a value.
                pos_ = t_.size();
                return;
            } else {
                std::string key = GetIdentifier(0);
                SkipWhiteSpace();
                ParseValue(target_, std::move(key), "", 0);
            }
        } else if (StartsWith(sectionEnd_)) {
            pos_ += sectionEnd_.size();
            section_.reset();
        } else {
            std::string key = GetIdentifier(0);
            SkipWhiteSpace();
            ParseValue(*section_, std::move(key), sectionName_ + ".", 0);
        }
        // What is left of the line after the value is dropped, which is how a comment behind a
        // value goes.
        SkipUntilNewLine();
    }

    void SkipUntilNewLine() {
        while (pos_ < t_.size() && t_[pos_] != '\r' && t_[pos_] != '\n') ++pos_;
        if (pos_ >= t_.size()) return;
        // A lone CR would swallow the first character of the next line.
        if (t_[pos_] == '\r') CheckCarriageReturn(pos_), ++pos_;
        ++pos_;
    }

    bool TakeComma() {
        if (!At(',')) return false;
        ++pos_;
        return true;
    }

    // prefix is the path of the dictionary that takes the value ("Cars." or "Cars.Sedan.").
    void ParseValue(DicDictionary& target, std::string key, const std::string& prefix, int depth) {
        // Built before key is moved away by the Store calls below.
        const std::string path = prefix + key;
        if (!At('[')) {
            Store(target, std::move(key), path, GetBaseValue());
            return;
        }
        if (depth >= kMaxNesting) Fail("Values nested more than " + std::to_string(kMaxNesting) + " deep");
        // Only a # directly after the bracket makes a dictionary; "[ #a:1]" is a list whose one
        // element is the text #a:1.
        bool isDictionary = pos_ + 1 < t_.size() && t_[pos_ + 1] == '#';
        ++pos_;
        if (isDictionary) {
            auto entry = DicEntry::MakeDict();
            DicDictionary& inner = entry->d();
            // Stored before its contents are read, so a failure further in leaves the entry partly
            // filled. inner stays valid because the target now keeps the dictionary alive.
            Store(target, std::move(key), path, std::move(entry));
            do {
                SkipWhiteSpace();
                ReadString("#");
                std::string innerKey = GetIdentifier(':');
                SkipWhiteSpace();
                ReadString(":");
                SkipWhiteSpace();
                // For Cars [#Sedan:[#speed:5]] the value of Sedan is read with prefix "Cars." at
                // depth 1 and that of speed with "Cars.Sedan." at depth 2.
                ParseValue(inner, std::move(innerKey), path + ".", depth + 1);
                SkipWhiteSpace();
            } while (TakeComma());
        } else {
            auto entry = DicEntry::MakeList();
            DicList& list = entry->l();
            list.reserve(4);
            Store(target, std::move(key), path, std::move(entry));
            SkipWhiteSpace();
            // [] is an empty list, but after a comma a value must follow, so [1,] fails in
            // GetBaseValue.
            if (!At(']')) {
                do {
                    SkipWhiteSpace();
                    if (At('[')) Fail("A list cannot hold a list or a dictionary: " + Excerpt());
                    list.push_back(GetBaseValue());
                    SkipWhiteSpace();
                } while (TakeComma());
            }
        }
        SkipWhiteSpace();
        ReadString("]");
    }

    DicEntryPtr GetBaseValue() {
        // A bare value runs to a comma, a ], a // or the end of the line; inner blanks are kept
        // and trailing ones cut. So "red car // note" gives "red car", and a single slash is part
        // of the value.
        size_t start = pos_;
        while (pos_ < t_.size()) {
            char c = t_[pos_];
            if (c == '\n' || c == '\r' || c == ',' || c == ']' || (c == '/' && StartsWith("//"))) break;
            ++pos_;
        }
        size_t end = pos_;
        while (end > start && IsBlank(t_[end - 1])) --end;
        if (end == start) Fail("Found no value in the following " + Excerpt());
        return ParseBaseValue(t_.substr(start, end - start));
    }

    std::string_view t_;
    DicDictionary& target_;
    const std::string& file_;
    size_t pos_ = 0;
    int line_ = 0;
    std::shared_ptr<DicDictionary> section_;  // none at top level
    std::string sectionName_, sectionEnd_;
    std::vector<std::string>* warnings_;
    // The keys this text gave each dictionary, with the line of the value that stands.
    std::map<const DicDictionary*, std::map<std::string, int, std::less<>>> seen_;
};

// The format has no escapes: a value that would read back as something else is refused
// rather than written, with the path of the entry ("Key.inner[2]").
[[noreturn]] void Refuse(const std::string& path, const std::string& why) {
    throw DataError("Cannot write " + path + ": " + why + "; the data-file format has no escapes");
}

// Why text would not read back as the same STRING; empty when it would.
std::string StringProblem(std::string_view text) {
    if (text.empty()) return "it is empty";
    if (IsBlank(text.front()) || IsBlank(text.back())) return "it begins or ends with a blank";
    if (text.front() == '[') return "it begins with [";
    if (text.find(',') != std::string_view::npos) return "it holds a comma";
    if (text.find(']') != std::string_view::npos) return "it holds a ]";
    if (text.find("//") != std::string_view::npos) return "it holds //";
    if (text.find_first_of("\r\n") != std::string_view::npos) return "it holds a line break";
    // Text that looks like another kind is caught by reading it: 007 would come back as the INT 7,
    // and true as a BOOL.
    DicEntry::EntryType kind = ParseBaseValue(text)->type();
    if (kind != DicEntry::EntryType::STRING) return std::string("it reads as a ") + DicEntry::TypeName(kind);
    return {};
}

// One rule serves keys at every level: a blank or a comma ends a key, a colon ends one inside
// brackets, and a line that begins with // is a comment.
void CheckKey(const std::string& path, std::string_view key) {
    if (key.empty() || key.find_first_of(" \t,:#[]\r\n") != std::string_view::npos ||
        key.find("//") != std::string_view::npos)
        Refuse(path, "the key \"" + std::string(key) + "\" cannot be read back");
}

// Appends the written form to out and recurses for nested values; path serves only the messages.
// When it throws, out is left half written, so the callers build into a local string that is lost
// with the exception.
void AppendValue(std::string& out, const DicEntry& entry, const std::string& path) {
    switch (entry.type()) {
        case DicEntry::EntryType::BOOL: out += entry.b() ? "true" : "false"; break;
        case DicEntry::EntryType::INT: out += std::to_string(entry.i()); break;
        case DicEntry::EntryType::FLOAT:
            if (!std::isfinite(entry.f())) Refuse(path, "a float that is not finite has no written form");
            out += FloatText(entry.f());
            break;
        case DicEntry::EntryType::STRING:
            if (std::string problem = StringProblem(entry.s()); !problem.empty())
                Refuse(path, "the text \"" + entry.s() + "\" would not read back as the same text: " + problem);
            out += entry.s();
            break;
        case DicEntry::EntryType::DICT: {
            const DicDictionary& dict = entry.d();
            // The reader needs at least one key after "[#", so an empty dictionary has no form it
            // could read, while an empty list is written as [].
            if (dict.empty()) throw DataError("Attempted to write an empty dictionary, this is currently not possible.");
            out += '[';
            bool first = true;
            for (const auto& [key, value] : dict) {
                std::string inner = path + "." + key;
                CheckKey(inner, key);
                if (!first) out += ',';
                first = false;
                out += '#';
                out += key;
                out += ':';
                AppendValue(out, *value, inner);
            }
            out += ']';
            break;
        }
        case DicEntry::EntryType::LIST: {
            out += '[';
            const DicList& list = entry.l();
            for (size_t n = 0; n < list.size(); ++n) {
                if (n > 0) out += ',';
                std::string inner = path + "[" + std::to_string(n) + "]";
                // ParseValue fails on a bracket inside a list, so such a value could be written
                // but not read back.
                if (list[n]->IsComplexProp()) Refuse(inner, "a list cannot hold a list or a dictionary");
                // "[#" opens a dictionary.
                if (n == 0 && list[n]->type() == DicEntry::EntryType::STRING && list[n]->s().starts_with('#'))
                    Refuse(inner, "a list cannot begin with a text that begins with #");
                AppendValue(out, *list[n], inner);
            }
            out += ']';
            break;
        }
    }
}

}  // namespace

void TextLoader::LoadText(std::string_view text, DicDictionary& dictionary, const std::string& fileName,
                          std::vector<std::string>* warnings) {
    Reader(text, dictionary, fileName, warnings).Run();
}

std::string TextLoader::SaveText(const DicDictionary& dictionary) {
    // SaveList is an ordinary entry whose strings name the keys to write, so it is written itself
    // only when it names itself.
    DicEntryPtr saveList = dictionary.Find("SaveList");
    if (!saveList) throw DataError("TextLoader::saveText, no save list was given or found");
    return SaveText(dictionary, saveList->strings());
}

std::string TextLoader::SaveText(const DicDictionary& dictionary, const std::vector<std::string>& saveList) {
    std::string out;
    // Each entry becomes one line, even one read from a section: a Cars section holding speed 5
    // comes out as Cars [#speed:5], which reads back as the same dictionary.
    for (const std::string& key : saveList) {
        DicEntryPtr entry = dictionary.Find(key);
        if (!entry) {
            eng::Log::Error("TextLoader::saveText, property " + key +
                            " was not found in given dictionary! Saving of this property is skipped.");
            // A missing key costs only its own line, while a value that cannot be written throws
            // and ends the whole save.
            continue;
        }
        CheckKey(key, key);
        std::string line = key + ' ';
        AppendValue(line, *entry, key);
        // Anywhere in a line, this opens a section.
        if (line.find("_Begin") != std::string::npos) Refuse(key, "_Begin in a line would read as a section");
        out += line;
        out += "\r\n";
    }
    return out;
}

std::string TextLoader::ValueText(const DicEntry& entry) {
    std::string out;
    // The words stand in for a key path, as in "Cannot write the value: ...".
    AppendValue(out, entry, "the value");
    return out;
}

}  // namespace brakk
