#include "engine/Plist.h"

#include <tinyxml2.h>

#include <cstring>

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace eng {
namespace plist {

namespace {

// Deeper documents are treated as damaged, which keeps the recursion bounded.
constexpr int kMaxDepth = 128;

const char* textOf(const tinyxml2::XMLElement* e) {
    const char* t = e->GetText();
    return t ? t : "";
}

// Returns a new (not autoreleased) object for the element, or null when it is damaged.
Ref* readValue(const tinyxml2::XMLElement* e, int depth) {
    if (depth > kMaxDepth) {
        log("plist: nesting deeper than %d", kMaxDepth);
        return nullptr;
    }
    const char* name = e->Name();
    if (std::strcmp(name, "dict") == 0) {
        RefPtr<Dictionary> dict = Dictionary::create();
        for (const auto* key = e->FirstChildElement(); key; key = key->NextSiblingElement()) {
            if (std::strcmp(key->Name(), "key") != 0) {
                log("plist: <%s> where a <key> belongs", key->Name());
                return nullptr;
            }
            const auto* valueElement = key->NextSiblingElement();
            if (!valueElement) {
                log("plist: key \"%s\" has no value", textOf(key));
                return nullptr;
            }
            Ref* value = readValue(valueElement, depth + 1);
            if (!value) return nullptr;
            dict->setObject(value, textOf(key));
            value->release();
            key = valueElement;
        }
        dict->retain();
        return dict.get();
    }
    if (std::strcmp(name, "array") == 0) {
        RefPtr<Array> array = Array::create();
        for (const auto* item = e->FirstChildElement(); item; item = item->NextSiblingElement()) {
            Ref* value = readValue(item, depth + 1);
            if (!value) return nullptr;
            array->addObject(value);
            value->release();
        }
        array->retain();
        return array.get();
    }
    std::string text;
    if (std::strcmp(name, "true") == 0) {
        text = "1";
    } else if (std::strcmp(name, "false") == 0) {
        text = "0";
    } else if (std::strcmp(name, "string") == 0 || std::strcmp(name, "integer") == 0 ||
               std::strcmp(name, "real") == 0 || std::strcmp(name, "date") == 0 ||
               std::strcmp(name, "data") == 0) {
        text = textOf(e);
    } else {
        log("plist: unknown element <%s>", name);
        return nullptr;
    }
    String* s = String::create(text);
    s->retain();
    return s;
}

void writeValue(tinyxml2::XMLDocument& doc, tinyxml2::XMLElement* parent, const Ref* value) {
    if (const auto* dict = dynamic_cast<const Dictionary*>(value)) {
        auto* e = parent->InsertNewChildElement("dict");
        for (const auto& key : dict->allKeys()) {
            e->InsertNewChildElement("key")->SetText(key.c_str());
            writeValue(doc, e, dict->objectForKey(key));
        }
    } else if (const auto* array = dynamic_cast<const Array*>(value)) {
        auto* e = parent->InsertNewChildElement("array");
        for (const Ref* item : *array) writeValue(doc, e, item);
    } else if (const auto* s = dynamic_cast<const String*>(value)) {
        parent->InsertNewChildElement("string")->SetText(s->getCString());
    } else {
        log("plist: cannot write an object that is not a dictionary, array or string");
        parent->InsertNewChildElement("string");
    }
}

}  // namespace

Ref* parse(const std::string& xml) {
    tinyxml2::XMLDocument doc;
    if (doc.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS) {
        log("plist: damaged XML: %s", doc.ErrorStr());
        return nullptr;
    }
    const auto* root = doc.FirstChildElement("plist");
    const auto* top = root ? root->FirstChildElement() : nullptr;
    if (!top) {
        log("plist: no <plist> element with a value");
        return nullptr;
    }
    Ref* value = readValue(top, 0);
    if (value) value->autorelease();
    return value;
}

Dictionary* dictionaryFromString(const std::string& xml) {
    Ref* value = parse(xml);
    auto* dict = dynamic_cast<Dictionary*>(value);
    if (value && !dict) log("plist: top level is not a dictionary");
    return dict;
}

Dictionary* dictionaryFromFile(const std::string& filename) {
    std::string xml = FileUtils::getInstance()->getStringFromFile(filename);
    if (xml.empty()) return nullptr;
    Dictionary* dict = dictionaryFromString(xml);
    if (!dict) log("plist: cannot read %s", filename.c_str());
    return dict;
}

std::string write(const Ref* root) {
    tinyxml2::XMLDocument doc;
    doc.InsertEndChild(doc.NewDeclaration("xml version=\"1.0\" encoding=\"UTF-8\""));
    doc.InsertEndChild(
        doc.NewUnknown("DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                       "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\""));
    auto* plistElement = doc.NewElement("plist");
    plistElement->SetAttribute("version", "1.0");
    doc.InsertEndChild(plistElement);
    writeValue(doc, plistElement, root);
    tinyxml2::XMLPrinter printer;
    doc.Print(&printer);
    return std::string(printer.CStr(), printer.CStrSize() > 0 ? printer.CStrSize() - 1 : 0);
}

}  // namespace plist
}  // namespace eng
