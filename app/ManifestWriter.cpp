/*
 * Builds the bundle manifest as an XML tree in memory and writes it out in one go. Save passes the
 * collected bundles to BuildDocument, which keeps them in the order they were added and puts each
 * value in an element of its own through AddText.
 */
#include "app/ManifestWriter.h"

#include <pugixml.hpp>

#include "engine/core/Errors.h"

namespace TesselApp {

namespace {

void AddText(pugi::xml_node parent, const char* element, const std::string& text) {
    // The text is stored raw; characters such as & and < are escaped when the document is saved.
    parent.append_child(element).text().set(text.c_str());
}

void BuildDocument(pugi::xml_document& doc, const std::vector<ManifestBundle>& bundles) {
    // Added by hand because the declaration pugixml writes by default names no encoding.
    auto decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "utf-8";
    auto root = doc.append_child("bundles");
    for (const auto& bundle : bundles) {
        auto node = root.append_child("bundle");
        AddText(node, "bundleName", bundle.name);
        AddText(node, "fileSize", std::to_string(bundle.fileSize));
        AddText(node, "retainedSize", std::to_string(bundle.retainedSize));
        if (!bundle.dependencies.empty()) {
            auto deps = node.append_child("deps");
            for (const auto& dep : bundle.dependencies) AddText(deps, "dep", dep);
        }
        auto files = node.append_child("files");
        for (const auto& file : bundle.files) {
            auto entry = files.append_child("file");
            AddText(entry, "fileName", file.fileName);
            AddText(entry, "assetName", file.assetName);
        }
    }
}

}  // namespace

void ManifestWriter::Save(const std::string& path) const {
    pugi::xml_document doc;
    BuildDocument(doc, m_bundles);
    // save_file reports failure by returning false, which is turned into an exception here.
    if (!doc.save_file(path.c_str(), "  ", pugi::format_indent, pugi::encoding_utf8))
        throw Engine::IoError("cannot write " + path);
}

}  // namespace TesselApp
