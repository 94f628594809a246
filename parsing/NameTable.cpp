#include "parsing/NameTable.h"

#include <utility>

namespace vuko {
namespace vukoxml {
namespace parser {

const NameTable::Id NameTable::NONE;

NameTable::Id NameTable::find(std::u16string_view name) const {
    const auto found = ids.find(name);
    return found == ids.end() ? NONE : found->second;
}

NameTable::Id NameTable::add(std::u16string_view name, std::string text) {
    const Id id = entries.size();
    entries.push_back(Entry{std::u16string(name), std::move(text)});
    try {
        ids.emplace(std::u16string_view(entries.back().name), id);
    } catch (...) {
        // Not indexed: the entry goes again, so the table stays whole.
        entries.pop_back();
        throw;
    }
    return id;
}

void NameTable::clear() {
    ids.clear();
    entries.clear();
}

}  // namespace parser
}  // namespace vukoxml
}  // namespace vuko
