// Reads arbitrary bytes as a system file. Whatever reads must also write, and the written
// file must read back and write the very same bytes again: one round of formatting may
// drop digits, a second one must not change anything.
#include "model/system_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

[[noreturn]] void broken(const char* what) {
    std::fprintf(stderr, "system_file_fuzz: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const SystemFileParseResult first = parse_system_file(bytes);
    if (!first.system) {
        if (first.error.message.empty()) broken("refused without a message");
        return 0;
    }
    const SystemFileWriteResult written = write_system_file(*first.system);
    if (!written.bytes) broken("a system that was read cannot be written");
    const SystemFileParseResult second = parse_system_file(*written.bytes);
    if (!second.system) broken("a written file does not read back");
    const SystemFile& a = *first.system;
    const SystemFile& b = *second.system;
    if (a.bodies.size() != b.bodies.size()) broken("the body count changed");
    for (std::size_t i = 0; i < a.bodies.size(); ++i) {
        const SystemFileBody& p = a.bodies[i];
        const SystemFileBody& q = b.bodies[i];
        if (p.name != q.name || p.r != q.r || p.trace != q.trace) broken("a body changed");
    }
    const SystemFileWriteResult rewritten = write_system_file(b);
    if (!rewritten.bytes || *rewritten.bytes != *written.bytes)
        broken("writing what was read back gives other bytes");
    return 0;
}
