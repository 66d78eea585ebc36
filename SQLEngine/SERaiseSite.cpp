/*
 * Builds the message parameters that tell where an error was raised. The position in the list
 * matters: file and line come last, after the operation name if there is one.
 */
#include "SQLEngine/SERaiseSite.h"

#include "Support/EncodingInfo.h"
#include "Support/LocalizableStringVecBuilder.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    std::vector<LocalizableString> SESourceSite(const char* in_file, int in_line)
    {
        LocalizableStringVecBuilder params(2);
        params.AddParameter(in_file, VIREO_NTS, ENC_UTF8).AddParameter(in_line);
        // The builder ends with this function, so its list is moved out and not copied.
        return std::move(params.GetParameters());
    }

    // Yields three strings, operation, file and line, so it needs a message with one parameter
    // more than SESourceSite does.
    std::vector<LocalizableString> SEOperationSite(const char* in_operation, const char* in_file,
                                                   int in_line)
    {
        LocalizableStringVecBuilder params(3);
        params.AddParameter(in_operation, VIREO_NTS, ENC_UTF8)
            .AddParameter(in_file, VIREO_NTS, ENC_UTF8)
            .AddParameter(in_line);
        return std::move(params.GetParameters());
    }
}
}
