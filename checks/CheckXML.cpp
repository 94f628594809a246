/*
 * Checks an XML document against a schema behind a C interface and returns a code, with the
 * message in an array that the caller owns. CheckXML fetches the logger and catches what is
 * thrown; the inner checkXml tests the arguments, picks a validator and turns its error count into
 * code and text. Validators come from a process-wide list ordered by last use, and one whose check
 * threw is removed before the failure is reported. Two small functions at the end copy fixed
 * version texts into the caller's buffer.
 */
#include "vukoxml/CheckXML.h"

#include <unistd.h>

#include <climits>
#include <cstring>
#include <exception>
#include <list>
#include <memory>
#include <string>

#include "platform/CurrentFailure.h"
#include "vukoutil/Logger.h"
#include "vukoutil/StringUtils.h"
#include "vukoutil/vuko_fehlercode.h"
#include "vukoxml/VukoException.h"
#include "vukoxml/VukoXmlValidator.h"

namespace {

const char* const CONTEXT = "CheckXML";
const int PROTOKOLL_NUMMER = 99;
const std::string::size_type XML_PROTOKOLL_LAENGE = 120;

void protocol(vuko::logger::Logger* logger, const std::string& text, int code) {
    if (logger != nullptr) {
        logger->protocol(CONTEXT, PROTOKOLL_NUMMER, text, code);
    }
}

// The caller's copy of the message: a new array of its length plus the NUL.
void storeMessage(char** errText, const std::string& message) {
    // A null errText means that the caller wants no message; the return code still tells the
    // outcome.
    if (errText == nullptr) {
        return;
    }
    // Allocated with new[], so the caller has to release it with delete[].
    char* copy = new char[message.size() + 1];
    std::memcpy(copy, message.c_str(), message.size() + 1);
    *errText = copy;
}

// Logs the message, hands it to the caller and returns the one code shared by bad arguments and
// exceptions, so that callers can return its result directly.
int failureExit(vuko::logger::Logger* logger, char** errText, const std::string& message) {
    protocol(logger, message, PROTOKOLL_NUMMER);
    storeMessage(errText, message);
    return VUKO_CHECKXML_UNGUELTIGE_ARGUMENTE;
}

// Validators kept across calls, newest first, one per schema text and working directory:
// a schema is compiled once while its files stay as they were (the validator checks that).
// Each validator holds its own platform registration, so the platform outlives them.
struct KeptValidator {
    std::string key;
    std::unique_ptr<VukoXmlValidator> validator;
};

const std::size_t KEPT_VALIDATORS = 8;

std::list<KeptValidator>& keptValidators() {
    static std::list<KeptValidator> kept;
    return kept;
}

std::string validatorKey(const std::string& schema) {
    char cwd[PATH_MAX];
    // The directory is part of the key because a relative schema path means another file after a
    // change of directory: "a.xsd" used in /x and in /y gives two validators. If getcwd fails,
    // that part stays empty.
    const char* directory = ::getcwd(cwd, sizeof cwd);
    return schema + '\n' + (directory != nullptr ? directory : "");
}

// The reference stays good until the entry is evicted or dropped, so it must not be kept beyond
// the current check.
VukoXmlValidator& validatorFor(const std::string& key) {
    std::list<KeptValidator>& kept = keptValidators();
    for (std::list<KeptValidator>::iterator it = kept.begin(); it != kept.end(); ++it) {
        if (it->key == key) {
            // splice moves the list node itself, so the validator is neither copied nor rebuilt.
            // The move to the front makes the back the entry unused for longest.
            kept.splice(kept.begin(), kept, it);
            return *kept.front().validator;
        }
    }
    std::unique_ptr<VukoXmlValidator> validator(new VukoXmlValidator());
    kept.push_front(KeptValidator{key, std::move(validator)});
    // A ninth key brings the list to 9 and the last entry goes. The new one is at the front and so
    // is never the one evicted.
    if (kept.size() > KEPT_VALIDATORS) {
        kept.pop_back();
    }
    return *kept.front().validator;
}

// A validator whose check failed is not trusted again.
void dropValidator(const std::string& key) {
    keptValidators().remove_if([&key](const KeptValidator& entry) { return entry.key == key; });
}

int checkXml(vuko::logger::Logger* logger, int uebergabeart, const char* xml, const char* xsdPath, char** errText) {
    std::string message;
    int result = 0;
    // Not returned at once: if both pointers are null, the message names the schema path, as the
    // later test overwrites this one.
    if (xml == nullptr) {
        result = VUKO_CHECKXML_UNGUELTIGE_ARGUMENTE;
        message = "Path2XML == NULL";
    }
    if (xsdPath == nullptr) {
        message = "Path2XSD == NULL";
        return failureExit(logger, errText, message);
    }
    if (result != 0) {
        return failureExit(logger, errText, message);
    }

    const std::string schema(xsdPath);
    // Matches the lower-case word anywhere in the argument, directories included, and ends the
    // call before a validator is made. A path with "eBilanz" does not match.
    if (schema.find("ebilanz") != std::string::npos) {
        message =
            "Schemavalidierung f\374r EBilanz wird von VukoCheckXML nicht unterst\374tzt. Die Verwendung der API-Funktion "  // für, unterstützt
            "VukoBearbeiteVorgang beinhaltet f\374r EBilanz implizit Schemavalidierung.";  // für
        protocol(logger, message, PROTOKOLL_NUMMER);
        storeMessage(errText, message);
        return VUKO_CHECKXML_EBILANZ_NICHT_UNTERSTUETZT;
    }

    const std::string text(xml);
    protocol(logger, "XML-File: " + text.substr(0, XML_PROTOKOLL_LAENGE), PROTOKOLL_NUMMER);
    protocol(logger, "Schema-File: " + schema, PROTOKOLL_NUMMER);
    protocol(logger, "Beginn", PROTOKOLL_NUMMER);

    // Tested after the opening protocol lines, so a call with a wrong mode still leaves its
    // arguments in the protocol.
    if (uebergabeart != 0 && uebergabeart != 1) {
        return failureExit(logger, errText, "\334bergabeart ung\374ltig");  // Übergabeart, ungültig
    }
    const std::string key = validatorKey(schema);
    VukoXmlValidator* validator = nullptr;
    int n = 0;
    try {
        validator = &validatorFor(key);
        n = uebergabeart == 0 ? validator->checkXMLFromString(text, "XML-File", schema)
                              : validator->checkXML(text, schema);
    } catch (const ::VukoException& e) {
        dropValidator(key);
        return failureExit(logger, errText, "Ausnahme beim Validieren: " + e.toString());
    } catch (...) {
        // Passed on to CheckXML, which makes the code and message. The validator has to be dropped
        // first, since the key is known only here.
        dropValidator(key);
        throw;
    }

    if (n == 0) {
        protocol(logger, "XML-Datei wurde erfolgreich validiert...", PROTOKOLL_NUMMER);
        result = 0;
    } else {
        const std::string line = "XML-Datei wurde mit " + vuko::vukoutil::int2String(n) + " Fehler(n) validiert.";
        // The caller gets the summary line followed by the validator's error log; the protocol
        // gets the summary line alone. The log is read before anything else can use or evict this
        // validator.
        message = line + "\n" + validator->getErrorLog();
        protocol(logger, line, PROTOKOLL_NUMMER);
        result = VUKO_XML_SCHEMAFEHLER;
    }
    protocol(logger, "Ende", result);
    if (logger != nullptr && logger->isDebugEnabled()) {
        logger->traceLeave("CheckXML");
    }
    // After success the message is empty, yet the caller still receives an array of one NUL to
    // release.
    storeMessage(errText, message);
    return result;
}

}  // namespace

extern "C" {

int CheckXML(int uebergabeart, const char* xml, const char* xsdPath, char** errText) {
    // Declared outside the try block so that the handler can still log through it; it stays null
    // if fetching the logger is what failed.
    vuko::logger::Logger* logger = nullptr;
    // Nothing may escape toward the caller: every other failure becomes 610001222, even
    // when its message cannot be made for want of memory.
    try {
        logger = vuko::logger::Logger::getInstance("vuko.xml.interface.checkxml");
        if (logger != nullptr && logger->isDebugEnabled()) {
            logger->traceEnter("CheckXML");
        }
        return checkXml(logger, uebergabeart, xml, xsdPath, errText);
    } catch (...) {
        vuko::vukoxml::reportQuietly([logger, errText] {
            failureExit(logger, errText, "Ausnahme beim Validieren: " + vuko::vukoxml::currentFailureText());
        });
        return VUKO_CHECKXML_UNGUELTIGE_ARGUMENTE;
    }
}

char* getVukoSharedLibProductversion(char* buffer) {
    // 15 characters and the NUL: the buffer must have room for 16 bytes, as its size is not passed
    // in.
    std::memcpy(buffer, "17, 4, 6, 64001", 16);
    return buffer;
}

char* getVukoSharedLibFileversion(char* buffer) {
    // 14 characters and the NUL, so 15 bytes are needed here. A changed text needs a changed
    // count.
    std::memcpy(buffer, "2013, 3, 15, 0", 15);
    return buffer;
}
}
