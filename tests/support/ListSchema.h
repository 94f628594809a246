#ifndef VUKO_TESTS_SUPPORT_LISTSCHEMA_H
#define VUKO_TESTS_SUPPORT_LISTSCHEMA_H

#include <string>

#include <gtest/gtest.h>

#include "support/TestPaths.h"
#include "vukoutil/FileUtils.h"

namespace vuko_test {

// The list schema and the types file it includes, as copies a test may change between
// validations to see when a grammar is compiled again.
struct ListSchemaCopy {
    std::string main;       // liste.xsd
    std::string types;      // validator_liste_typen.xsd beside it, the name the main file includes
    std::string typesText;  // the checked-in types file
};

// The paths of the copy in directory; nothing is written yet.
inline ListSchemaCopy listSchemaCopy(const std::string& directory) {
    return {directory + "/liste.xsd", directory + "/validator_liste_typen.xsd",
            readFixture("parsing/validator_liste_typen.xsd")};
}

// Writes the main file and the types file with typesText; call under ASSERT_NO_FATAL_FAILURE.
inline void writeListSchema(const ListSchemaCopy& copy, const std::string& typesText) {
    ASSERT_TRUE(vuko::vukoutil::writeString2File(copy.main, readFixture("parsing/validator_liste.xsd")));
    ASSERT_TRUE(vuko::vukoutil::writeString2File(copy.types, typesText));
}

// The types text with a lower bound of 10 instead of 0, so that an entry of 1 is no longer valid.
inline std::string stricterListTypes(std::string typesText) {
    typesText.replace(typesText.find("value=\"0\""), 9, "value=\"10\"");
    return typesText;
}

}  // namespace vuko_test

#endif
