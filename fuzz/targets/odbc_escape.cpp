// SQL text as an application hands it to the driver: the ODBC escape scanner
// and the Vozoro rewriter, then the Vozoro text preparation (comments, the
// outer group, classification, parameter markers). The first byte picks the
// replacer's options; the rest is the text. Refusals are ErrorException; an
// escape whose closing brace comes before its argument list closes trips the
// escaper's throwing assertion (std::runtime_error), which fails the statement.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "Support/ErrorException.h"
#include "Support/ODBCEscaper.h"
#include "FuzzStartUp.h"
#include "Support/Platform.h"
#include "Vozoro/TQDataEngine.h"
#include "Vozoro/TQReplacer.h"

using namespace Vireo::Support;
using Vireo::Vozoro::TQDataEngine;
using Vireo::Vozoro::TQReplacer;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzStartUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* in_data, std::size_t in_size)
{
    if (0 == in_size)
    {
        return 0;
    }
    const std::uint8_t options = in_data[0];
    const bool paramsAsNull = (0 != (options & 1));
    const bool directExecution = (0 != (options & 2));
    // A small column length reaches the casts' length arguments.
    const int stringColumnLength = (options & 4) ? 1 : 255;
    const vireo_wstring sql = vireo_wstring::CreateFromUTF8(
        std::string(reinterpret_cast<const char*>(in_data + 1), in_size - 1));

    try
    {
        ODBCEscaper escaper;
        TQReplacer replacer(stringColumnLength, paramsAsNull);
        escaper.Apply(replacer, sql);
    }
    catch (const ErrorException&)
    {
    }
    catch (const std::runtime_error&)
    {
    }
    try
    {
        TQDataEngine::CleanAndClassify(sql, stringColumnLength, directExecution, nullptr);
    }
    catch (const ErrorException&)
    {
    }
    catch (const std::runtime_error&)
    {
    }
    return 0;
}
