// The SQL engine's parser, as the data engine calls it with a statement's
// text. Statements it refuses raise the engine's errors (the parser's own,
// the limit checker's, a precision's number conversion); nothing else may
// leave it, and the sanitizers of the replay see every leak.

#include <cstddef>
#include <cstdint>
#include <string>

#include "SQLEngine/Parser/PSRootParseNode.h"
#include "Support/ErrorException.h"
#include "Support/vireo_wstring.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"

using Vireo::TestSqlEngine::TestSqlDataEngine;

namespace
{
    TestSqlDataEngine* s_engine = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    s_engine = new TestSqlDataEngine();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* in_data, std::size_t in_size)
{
    const std::string text(reinterpret_cast<const char*>(in_data), in_size);
    try
    {
        s_engine->Parse(Vireo::Support::vireo_wstring::CreateFromUTF8(text));
    }
    catch (const Vireo::Support::ErrorException&)
    {
    }
    return 0;
}
