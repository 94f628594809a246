#ifndef VUKOXML_VUKOXMLVALIDATOR_H
#define VUKOXML_VUKOXMLVALIDATOR_H

#include <memory>
#include <string>

#include "vukoutil/Logger.h"
#include "vukoxml/VukoXMLParser.h"
#include "vukoxml/vukoxml_export.h"

// Checks one XML document at a time against the schema grammars loaded into its
// validating parser and answers with the number of errors found (0: valid). The error texts,
// one line each with system id, line and column, are read with getErrorLog(). A schema is
// compiled once: loading it again while every file its load asked for is unchanged, byte for
// byte, keeps the grammar already cached. The errors of a schema that does not compile are the
// answer to every check; such a schema is compiled again at its next load. A caller's schema
// file beyond the scan limits (parsing/SchemaLimits.h) is refused before compilation with
// VukoException; other failures while loading or reading throw VukoException too.
class VUKOXML_EXPORT VukoXmlValidator {
public:
    VukoXmlValidator();
    virtual ~VukoXmlValidator();

    // Resets the per-document state and empties the grammar cache; logs failures.
    void initXmlReader();
    // The same, letting failures pass.
    void resetParser();
    // Loads the schema file of a "namespace location" text (or a bare location; a "file:"
    // prefix is taken off; a text that names an existing file as a whole is that file, blanks
    // included), its path taken relative to the working directory.
    void setNamespaceSchema(const std::string& spec);
    // Loads a schema file without target namespace.
    void setNoNamespaceSchema(const std::string& path);
    // Loads the embedded schema registered under the key (docs/embedded-schemas.md lists the
    // keys); an unknown key throws VukoXMLException with 610301201.
    void useInternalSchema(const std::string& key);

    // Validates the file at path (its bytes, decoded by the parser) against the loaded grammars.
    int checkXML(std::string path);
    // Loads the schema of spec (as setNamespaceSchema), then validates the file at path.
    int checkXML(const std::string& path, const std::string& spec);
    // Loads the schema file without namespace, then validates the file at path.
    int checkNoNsXML(const std::string& path, const std::string& schemaPath);
    // Validates the XML text; name is the system id its error lines carry.
    int checkXMLFromString(const std::string& xml, const std::string& name);
    // Loads the schema of spec (as setNamespaceSchema), then validates the XML text.
    int checkXMLFromString(const std::string& xml, const std::string& name, const std::string& spec);
    // What checkXML(path) and checkXMLFromString(xml, name) do: the file's bytes or the text
    // against the loaded grammars. A run cut short by an exception counts as one error more.
    int doCheckXml(const std::string& path);
    int doCheckXmlFromString(const std::string& xml, const std::string& name);

    // The errors of the last check: one line per error, and their number (the check's answer).
    const std::string& getErrorLog() const;
    int getErrors();

    VukoXmlValidator(const VukoXmlValidator&) = delete;
    VukoXmlValidator& operator=(const VukoXmlValidator&) = delete;

private:
    struct LoadedSchemas;

    // Whether the grammar of that location is cached from files that are unchanged.
    bool isCurrent(const std::string& location, int kind) const;
    // Loads a grammar unless it is cached from unchanged files (kind: see LoadedSchemas).
    void loadSchema(const std::string& location, int kind);
    // Empties the cache and loads again every grammar loaded before.
    void rebuildGrammars();
    // After a check that an exception cut short: a new reader, with the grammars loaded again.
    void renewReaderIfBroken();
    // Loads one grammar and keeps what it was built from and the errors it reported.
    void loadOnce(const std::string& location, int kind);
    // The name under which the handler reports a problem that names no system id.
    void setFallbackSystemId(const std::string& name);
    // Forgets every loaded grammar.
    void forgetSchemas();

    vuko::logger::Logger* logger;
    std::unique_ptr<LoadedSchemas> loadedSchemas;

public:
    // The validating parser itself. Kept public for callers that read it directly; the error
    // log and count are getErrorLog() and getErrors().
    VukoXMLParser _parser;
};

#endif
