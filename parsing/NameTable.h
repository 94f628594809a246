#ifndef VUKOXML_PARSING_NAMETABLE_H
#define VUKOXML_PARSING_NAMETABLE_H

#include <cstddef>
#include <cstring>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>

namespace vuko {
namespace vukoxml {
namespace parser {

// The names a parse has met (element, attribute and namespace names as the parser hands
// them out) with their converted text, each converted once. Ids and text references stay
// valid until clear: entries live in a deque, which never moves them when it grows.
class NameTable {
public:
    using Id = std::size_t;
    static const Id NONE = static_cast<Id>(-1);

    // The id of the name, NONE when it is not held.
    Id find(std::u16string_view name) const;
    // Adds a name not held yet with its converted text; its id.
    Id add(std::u16string_view name, std::string text);
    const std::string& text(Id id) const { return entries[id].text; }
    const std::u16string& name(Id id) const { return entries[id].name; }
    std::size_t size() const { return entries.size(); }
    void clear();
    // Exchanges the contents with other's; the entries do not move, so the ids stay. Never throws
    // (a move of the table may allocate).
    void swap(NameTable& other) noexcept {
        entries.swap(other.entries);
        ids.swap(other.ids);
    }

private:
    struct Entry {
        std::u16string name;
        std::string text;
    };
    // Names compared as bytes: equality is all the table asks, and a byte comparison of
    // the whole name does it in blocks instead of unit by unit.
    struct SameName {
        bool operator()(std::u16string_view a, std::u16string_view b) const {
            return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(char16_t)) == 0;
        }
    };
    std::deque<Entry> entries;
    // Keyed by views of the entries' names (whole-name standard hash, full comparison on
    // equal hashes).
    std::unordered_map<std::u16string_view, Id, std::hash<std::u16string_view>, SameName> ids;
};

}  // namespace parser
}  // namespace vukoxml
}  // namespace vuko

#endif
