// Building and serialising a tree of text elements with attributes: through VukoXML, and
// with bare Xerces DOM and DOMLSSerializer for comparison.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <xercesc/dom/DOM.hpp>
#include <xercesc/framework/MemBufFormatTarget.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLString.hpp>
#include <xercesc/util/XMLUni.hpp>

#include "SideBySide.h"
#include "vukoxml/VukoXML.h"
#include "vukoxml/XercesClient.h"

namespace {

// The multiplication scatters the numbers, so neighbouring elements differ: i = 13 gives 102947,
// modulo 100000 is 2947, and the text is "Wert 2947,42". There is no padding, so the texts vary in
// length.
std::string valueOf(long i, bool umlauts) {
    return (umlauts ? "M\374ller-Stra\337e " : "Wert ") + std::to_string(i * 7919 % 100000) + ",42";  // Müller-Straße
}

// The tree: <Daten> with count <Feld nr=".." art="K">value</Feld> children.
class Baum : public VukoXML {
public:
    Baum(long elements, bool withUmlauts) : VukoXML("Daten"), count(elements), umlauts(withUmlauts) {}

    // Builds the whole tree anew inside the given document, with the children in the order of i.
    // The root is returned without being attached to the document here.
    xercesc::DOMElement* toDom(xercesc::DOMDocument* doc) const override {
        xercesc::DOMElement* root = createElement("Daten", doc);
        for (long i = 0; i < count; ++i) {
            xercesc::DOMElement* feld = createElement("Feld", valueOf(i, umlauts), doc);
            addAttributeToElement("nr", std::to_string(i), feld, doc);
            addAttributeToElement("art", "K", feld, doc);
            root->appendChild(feld);
        }
        return root;
    }

private:
    long count;
    bool umlauts;
};

void BM_VukoXML(benchmark::State& state) {
    // The object is made once outside the loop; what is timed is the conversion to text.
    Baum baum(state.range(0), false);
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string text = baum.toXmlString();
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_VukoXMLUmlauts(benchmark::State& state) {
    // The umlaut prefix has 14 characters against 5 for "Wert ", so each element also carries nine
    // more characters. The difference from BM_VukoXML is therefore not due to the umlauts alone.
    Baum baum(state.range(0), true);
    for (auto _ : state) {
        std::string text = baum.toXmlString();
        benchmark::DoNotOptimize(text);
    }
}

// Holds a Xerces copy of a text for its own lifetime. transcode() allocates the buffer and
// release() has to give it back. It reads the local code page, which is enough here because the
// texts passed in are plain ASCII.
struct Transcoded {
    XMLCh* text;
    explicit Transcoded(const std::string& value) : text(xercesc::XMLString::transcode(value.c_str())) {}
    ~Transcoded() { xercesc::XMLString::release(&text); }
};

// The same tree as a bare Xerces DOM, serialised into a text; returns its length. The names
// and the fixed attribute value are converted once, each element's own texts per element.
std::size_t bareXerces(long count) {
    // The "LS" feature selects an implementation with load and save support, which
    // createLSSerializer and createLSOutput below need. Xerces must already be initialised by the
    // caller.
    xercesc::DOMImplementation* implementation = xercesc::DOMImplementationRegistry::getDOMImplementation(u"LS");
    const Transcoded ns("urn:morvex:filing");
    const Transcoded rootName("Daten");
    const Transcoded feldName("Feld");
    const Transcoded nr("nr");
    const Transcoded art("art");
    const Transcoded k("K");
    xercesc::DOMDocument* doc = implementation->createDocument(ns.text, rootName.text, nullptr);
    // This is a second Daten element beside the one createDocument made. The fields hang below
    // this one, and it is the one handed to the serializer, so the document's own empty root does
    // not appear in the output.
    xercesc::DOMElement* root = doc->createElementNS(ns.text, rootName.text);
    for (long i = 0; i < count; ++i) {
        xercesc::DOMElement* feld = doc->createElementNS(ns.text, feldName.text);
        // The temporary lives until the end of the statement, long enough for the node to copy the
        // text; the buffer is then released. The attribute value below works the same way.
        feld->appendChild(doc->createTextNode(Transcoded(valueOf(i, false)).text));
        feld->setAttribute(nr.text, Transcoded(std::to_string(i)).text);
        feld->setAttribute(art.text, k.text);
        root->appendChild(feld);
    }
    xercesc::DOMLSSerializer* serializer = implementation->createLSSerializer();
    xercesc::DOMLSOutput* output = implementation->createLSOutput();
    xercesc::MemBufFormatTarget target(1023);
    output->setEncoding(u"ISO-8859-15");
    output->setByteStream(&target);
    serializer->getDomConfig()->setParameter(xercesc::XMLUni::fgDOMWRTDiscardDefaultContent, true);
    serializer->getDomConfig()->setParameter(xercesc::XMLUni::fgDOMXMLDeclaration, false);
    serializer->write(root, output);
    // The buffer belongs to target, so the bytes are copied out with their explicit length.
    std::string text(reinterpret_cast<const char*>(target.getRawBuffer()), target.getLen());
    benchmark::DoNotOptimize(text);
    // Objects made by the DOM implementation are given back through release(), not delete;
    // releasing the document frees all its nodes. The length is still available because text is a
    // separate copy.
    output->release();
    serializer->release();
    doc->release();
    return text.size();
}

void BM_BareXerces(benchmark::State& state) {
    // Xerces counts Initialize calls, so this pair with Terminate does not shut down a platform
    // that was already started elsewhere in the process.
    xercesc::XMLPlatformUtils::Initialize();
    {
        std::size_t bytes = 0;
        for (auto _ : state) {
            bytes = bareXerces(state.range(0));
        }
        state.counters["bytes"] = static_cast<double>(bytes);
    }
    xercesc::XMLPlatformUtils::Terminate();
}

BENCHMARK(BM_VukoXML)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareXerces)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VukoXMLUmlauts)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Time: the library's tree serialised beside the bare Xerces DOM of the same tree.
    vuko::vukoxml::xerces::XercesClient plattform;
    for (long count : {10000L, 100000L}) {
        // A shared box that starts out empty. The lambdas hold the same box: prepare puts the tree
        // in, and runLibrary reads it. Adding the pair thus builds nothing, but prepare has to run
        // before runLibrary, which would otherwise dereference null.
        std::shared_ptr<std::unique_ptr<Baum>> baum(new std::unique_ptr<Baum>());
        sidebyside::Pair p;
        p.group = "DOM serialise (elements)";
        p.size = count;
        p.library = "VukoXML";
        p.baseline = "Xerces DOM+serialise";
        p.prepare = [baum, count] { baum->reset(new Baum(count, false)); };
        p.runLibrary = [baum] { benchmark::DoNotOptimize((*baum)->toXmlString().size()); };
        // The tree has the same count and no umlauts, matching what prepare gives the library
        // side.
        p.runBaseline = [count] { benchmark::DoNotOptimize(bareXerces(count)); };
        sidebyside::add(p);
    }
    return sidebyside::main(argc, argv, "dom_bench");
}
