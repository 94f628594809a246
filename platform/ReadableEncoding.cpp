#include "platform/ReadableEncoding.h"

#include <map>
#include <memory>
#include <mutex>

#include <unicode/ucnv.h>
#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLString.hpp>

#include "platform/StrX.h"
#include "platform/XmlDeclaration.h"
#include "platform/iconvToString.h"

namespace vuko {
namespace vukoxml {

namespace {

// The markup of the document that is written and read back: a declaration, an attribute in
// single quotes holding a reference, text, a CDATA section and a comment.
const char* const PROBE_BODY = "\n<a b='&#x26;'>t<![CDATA[c]]><!--[]--></a>";

std::u16string utf16Of(const std::string& ascii) { return std::u16string(ascii.begin(), ascii.end()); }

struct ConverterCloser {
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};
using OwnedConverter = std::unique_ptr<UConverter, ConverterCloser>;

// The text in the code page, flushed; empty when it cannot be written whole.
std::string encoded(UConverter* converter, const std::u16string& text) {
    UErrorCode status = U_ZERO_ERROR;
    ucnv_resetFromUnicode(converter);
    std::string bytes(text.size() * 8 + 16, '\0');
    const int32_t length = ucnv_fromUChars(converter, &bytes[0], static_cast<int32_t>(bytes.size()), text.data(),
                                           static_cast<int32_t>(text.size()), &status);
    ucnv_resetFromUnicode(converter);
    return U_SUCCESS(status) ? bytes.substr(0, static_cast<std::size_t>(length)) : std::string();
}

std::string encoded(const char* encoding, const std::u16string& text) {
    UErrorCode status = U_ZERO_ERROR;
    OwnedConverter converter(ucnv_open(encoding, &status));
    if (U_FAILURE(status)) {
        return std::string();
    }
    ucnv_setFromUCallBack(converter.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    return encoded(converter.get(), text);
}

// Whether a reader finds the encoding before it knows it: the declaration comes out as in
// ASCII, UTF-16 (either byte order, with or without a byte-order mark) or EBCDIC 037.
// UTF-32 is left out: common readers (xmllint among them) do not recognise it.
bool declarationForm(UConverter* converter, const std::u16string& declaration) {
    const std::string declared = encoded(converter, declaration);
    for (const char* form : {"UTF-16LE", "UTF-16BE", "ibm-37"}) {
        const std::string formBytes = encoded(form, declaration);
        const std::string mark = encoded(form, u"\uFEFF");
        if (declared == formBytes || declared == mark + formBytes) {
            return true;
        }
    }
    return false;
}

// What Xerces reads from the document: the root's name, its attribute and its text.
bool xercesReads(const std::string& document, std::string& reason) {
    StrX::transcoder();  // keeps the XML platform up for the life of the process
    xercesc::XercesDOMParser parser;
    parser.setDoNamespaces(false);
    parser.setLoadExternalDTD(false);
    parser.setDisableDefaultEntityResolution(true);
    parser.setCreateEntityReferenceNodes(false);
    try {
        xercesc::MemBufInputSource source(reinterpret_cast<const XMLByte*>(document.data()), document.size(),
                                          "encoding-probe");
        parser.parse(source);
    } catch (const xercesc::XMLException&) {
        reason = "Xerces kann es nicht lesen";
        return false;
    } catch (...) {
        reason = "Xerces kann es nicht lesen";
        return false;
    }
    const xercesc::DOMDocument* parsed = parser.getDocument();
    const xercesc::DOMElement* root = parsed != nullptr ? parsed->getDocumentElement() : nullptr;
    if (parser.getErrorCount() != 0 || root == nullptr || !xercesc::XMLString::equals(root->getTagName(), u"a") ||
        !xercesc::XMLString::equals(root->getAttribute(u"b"), u"&") ||
        !xercesc::XMLString::equals(root->getTextContent(), u"tc")) {
        reason = "Xerces liest es anders oder gar nicht";
        return false;
    }
    return true;
}

// What the library's own reader makes of the document: the encoding it finds, decoded
// strictly into UTF-8.
bool libraryReads(const std::string& document, const std::string& text, std::string& reason) {
    const DeclaredEncoding found = findDeclaredEncoding(document);
    std::string decoded;
    std::string failure;
    const char* const begin = document.data() + found.markLength;
    if (!found.declared ||
        iconvToStringStrict("UTF-8", found.decoder(), begin, document.data() + document.size(), decoded, failure) !=
            0 ||
        decoded != text) {
        reason = "die Bibliothek liest es anders oder gar nicht";
        return false;
    }
    return true;
}

EncodingVerdict judge(const std::string& name) {
    EncodingVerdict verdict;
    if (!isXmlEncodingName(name)) {
        verdict.reason = "der Name ist in einer XML-Deklaration nicht erlaubt";
        return verdict;
    }
    UErrorCode status = U_ZERO_ERROR;
    OwnedConverter converter(ucnv_open(name.c_str(), &status));
    if (U_FAILURE(status)) {
        verdict.reason = "kein Konverter";
        return verdict;
    }
    ucnv_setFromUCallBack(converter.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    // ISCII and compound text: the parser decodes them without a final flush and loses
    // the last character.
    const UConverterType type = ucnv_getType(converter.get());
    if (type == UCNV_ISCII || type == UCNV_COMPOUND_TEXT) {
        verdict.reason = "Xerces verliert das letzte Zeichen";
        return verdict;
    }
    const std::string declaration = "<?xml version=\"1.0\" encoding=\"" + name + "\"?>";
    const std::string text = declaration + PROBE_BODY;
    const std::string document = encoded(converter.get(), utf16Of(text));
    // In ASCII form the markup characters must stay ASCII too (IMAP mailbox names shift
    // at "&").
    verdict.ascii = !document.empty() && document == text;
    if (!verdict.ascii && !declarationForm(converter.get(), utf16Of(declaration))) {
        verdict.reason = "kein Leser findet die Deklaration";
        return verdict;
    }
    if (!xercesReads(document, verdict.reason) || !libraryReads(document, text, verdict.reason)) {
        verdict.ascii = false;
        return verdict;
    }
    verdict.readsBack = true;
    return verdict;
}

}  // namespace

bool isXmlEncodingName(const std::string& name) {
    auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    if (name.empty() || !letter(name[0])) {
        return false;
    }
    for (const char c : name) {
        if (!letter(c) && !(c >= '0' && c <= '9') && c != '.' && c != '_' && c != '-') {
            return false;
        }
    }
    return true;
}

EncodingVerdict readableEncoding(const std::string& name) {
    static std::mutex guard;
    static std::map<std::string, EncodingVerdict> verdicts;
    {
        std::lock_guard<std::mutex> lock(guard);
        const auto found = verdicts.find(name);
        if (found != verdicts.end()) {
            return found->second;
        }
    }
    // Judged outside the lock: reading the probe back runs the parser and the converters.
    // Only a verdict that the encoding reads back is kept: a refusal may come from a failed
    // allocation during the probe, and is judged again when asked again.
    const EncodingVerdict verdict = judge(name);
    if (!verdict.readsBack) {
        return verdict;
    }
    std::lock_guard<std::mutex> lock(guard);
    return verdicts.emplace(name, verdict).first->second;
}

}  // namespace vukoxml
}  // namespace vuko
