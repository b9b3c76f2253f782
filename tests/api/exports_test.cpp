// The exported symbol set of the built library is exactly the manifest, in
// ordinal order, and every name resolves.
#include <dlfcn.h>
#include <elf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "vztkl.h"

namespace {

// The list is built once, on the first call. The include file's text lands inside the initializer
// braces, so it must expand to string initializers.
const std::vector<std::string>& manifestNames() {
    static const std::vector<std::string> names = {
#include "vzt_manifest_names.inc"
    };
    return names;
}

// Names of the functions and objects the shared library defines and exports.
std::set<std::string> exportedSymbols(const char* path) {
    std::ifstream f(path, std::ios::binary);
    std::vector<char> img((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    std::set<std::string> out;
    // An unreadable file gives an empty buffer, and the empty set returned here then trips the
    // ASSERT_FALSE in ExportedSymbolSetEqualsManifest.
    if (img.size() < sizeof(Elf64_Ehdr)) return out;
    Elf64_Ehdr eh;
    // Headers and symbols are copied out with memcpy because a char buffer promises no alignment
    // for the ELF structs.
    std::memcpy(&eh, img.data(), sizeof eh);
    std::vector<Elf64_Shdr> sh(eh.e_shnum);
    std::memcpy(sh.data(), img.data() + eh.e_shoff, sizeof(Elf64_Shdr) * eh.e_shnum);
    for (const Elf64_Shdr& s : sh) {
        if (s.sh_type != SHT_DYNSYM) continue;
        // For a dynamic symbol table, sh_link is the section index of its string table, and
        // st_name is an offset into that table.
        const char* strtab = img.data() + sh[s.sh_link].sh_offset;
        for (std::size_t k = 0; k < s.sh_size / sizeof(Elf64_Sym); ++k) {
            Elf64_Sym sym;
            std::memcpy(&sym, img.data() + s.sh_offset + k * sizeof(Elf64_Sym), sizeof sym);
            const int bind = ELF64_ST_BIND(sym.st_info), type = ELF64_ST_TYPE(sym.st_info);
            // Undefined entries are imports and absolute ones belong to no section, so neither
            // counts as an export.
            if (sym.st_shndx == SHN_UNDEF || sym.st_shndx == SHN_ABS) continue;
            if (bind != STB_GLOBAL && bind != STB_WEAK) continue;
            if (type != STT_FUNC && type != STT_OBJECT && type != STT_GNU_IFUNC) continue;
            out.insert(strtab + sym.st_name);
        }
    }
    return out;
}

TEST(Exports, OrdinalOrderIsVersionQueryThenByteOrder) {
    const auto& names = manifestNames();
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.front(), "vztklGetLibVersion");
    // Starting at 2 makes names[1] and names[2] the first pair, which leaves the version query out
    // of the sorting. The strict comparison also rejects duplicates.
    for (std::size_t i = 2; i < names.size(); ++i)
        EXPECT_LT(std::strcmp(names[i - 1].c_str(), names[i].c_str()), 0) << names[i - 1] << " / " << names[i];
}

TEST(Exports, ExportedSymbolSetEqualsManifest) {
    const std::set<std::string> got = exportedSymbols(VZT_LIBRARY_PATH);
    const std::set<std::string> want(manifestNames().begin(), manifestNames().end());
    ASSERT_FALSE(got.empty()) << "could not read " << VZT_LIBRARY_PATH;
    // One loop per direction lets a failure name the offending symbol.
    for (const auto& n : got) EXPECT_TRUE(want.count(n)) << "exported but not in the manifest: " << n;
    for (const auto& n : want) EXPECT_TRUE(got.count(n)) << "in the manifest but not exported: " << n;
}

TEST(Exports, EveryNameResolvesByDlsym) {
    void* lib = dlopen(VZT_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << dlerror();
    for (const auto& n : manifestNames()) EXPECT_NE(dlsym(lib, n.c_str()), nullptr) << n;
    using VersionFn = const VztVersionInfo* (*)(void);
    auto fn = reinterpret_cast<VersionFn>(dlsym(lib, "vztklGetLibVersion"));
    ASSERT_NE(fn, nullptr);
    // fn is code inside the loaded library, so it has to run before dlclose.
    EXPECT_STREQ(fn()->name, "vztKL GX (gx)");
    dlclose(lib);
}

}  // namespace
