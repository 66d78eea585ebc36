// Bytes in any catalogued encoding decoded into the wide string: the
// whole-buffer converter, the ODBC string converter, and the streaming
// converter (its first-party fast routines and its ICU route) fed in pieces
// whose cuts and target sizes the input chooses.
//
// Input: [source encoding][target pick][target size][cut, cut, cut][text...].
// An encoding ICU cannot open raises ErrorException, the one refusal caught.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Support/EncodingInfo.h"
#include "Support/ErrorException.h"
#include "Support/IODBCStringConverter.h"
#include "Support/IWStreamConverter.h"
#include "Support/IWStringConverter.h"
#include "FuzzStartUp.h"
#include "Support/Platform.h"
#include "Support/PlatformAbstraction/ICU/WideStreamConverterFactory.h"
#include "Support/vireo_wstring.h"

using namespace Vireo::Support;

namespace
{
    WideStreamConverterFactory* s_fastFactory = nullptr;
    WideStreamConverterFactory* s_icuFactory = nullptr;

    const EncodingType TARGETS[] = {ENC_UTF16_LE, ENC_UTF8, ENC_UTF16_BE, ENC_UTF32_LE,
                                    ENC_LATIN1, ENC_CP1252, ENC_UTF32_BE, ENC_US_ASCII};
    const int HEADER = 6;
    const int MAX_TARGET = 64;

    // The pieces in order, each converted into targets of the chosen size
    // until the converter asks for more source; a converter that neither
    // writes nor asks for more is a hang.
    void Stream(IWStreamConverter& io_converter, const unsigned char* in_text, int in_length,
                const int (&in_cuts)[3], int in_targetSize)
    {
        std::vector<unsigned char> target(static_cast<std::size_t>(in_targetSize));
        io_converter.SetTarget(target.data(), in_targetSize);
        int start = 0;
        int idle = 0;
        for (int piece = 0; piece <= 3; ++piece)
        {
            const int end = (piece < 3) ? std::max(start, std::min(in_cuts[piece], in_length)) : in_length;
            const bool last = (3 == piece);
            io_converter.SetSource(in_text + start, end - start);
            start = end;
            for (;;)
            {
                const int written = io_converter.Convert(last);
                if (!last && (-1 == written))
                {
                    break;
                }
                if ((written < 0) || (written > in_targetSize))
                {
                    std::abort();
                }
                idle = (0 == written) ? idle + 1 : 0;
                if (idle > 4)
                {
                    std::abort();
                }
                if (last && !io_converter.HasTargetDataLeft())
                {
                    return;
                }
                io_converter.SetTarget(target.data(), in_targetSize);
            }
        }
    }
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzStartUp();
    s_fastFactory = new WideStreamConverterFactory(true);
    s_icuFactory = new WideStreamConverterFactory(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* in_data, std::size_t in_size)
{
    if ((in_size < HEADER) || (in_size > (1 << 16)))
    {
        return 0;
    }
    const EncodingType source = static_cast<EncodingType>(in_data[0] % (ENC_MAX + 1));
    const EncodingType target = TARGETS[in_data[1] % (sizeof(TARGETS) / sizeof(TARGETS[0]))];
    const bool useFast = (0 != (in_data[1] & 0x80));
    const bool nulTerminate = (0 != (in_data[1] & 0x40));
    // Room for a whole code point and a terminator in every target.
    const int targetSize = 8 + in_data[2] % MAX_TARGET;
    const int cuts[3] = {in_data[3], in_data[3] + in_data[4], in_data[3] + in_data[4] + in_data[5]};
    const unsigned char* text = in_data + HEADER;
    const int length = static_cast<int>(in_size - HEADER);
    // An exact-size copy, so that a read past the text's end is caught.
    const std::vector<unsigned char> exact(text, text + length);
    const unsigned char* bytes = exact.empty() ? text : exact.data();

    Platform* platform = Platform::GetPlatform();
    try
    {
        vireo_wstring decoded;
        platform->GetWStringConverter()->ConvertToWString(bytes, length, source, decoded);
    }
    catch (const ErrorException&)
    {
    }
    try
    {
        vireo_wstring decoded;
        platform->GetODBCStringConverter()->ConvertSQLCHARCharsToWString(bytes, source, length, true,
                                                                         decoded);
        vireo_wstring wide;
        platform->GetODBCStringConverter()->ConvertSQLWCHARCharsToWString(bytes, length, true, wide,
                                                                          nulTerminate);
    }
    catch (const ErrorException&)
    {
    }
    try
    {
        WideStreamConverterFactory* factory = useFast ? s_fastFactory : s_icuFactory;
        std::unique_ptr<IWStreamConverter> converter(
            factory->MakeNewWStreamConverter(source, target, nulTerminate));
        if (converter)
        {
            Stream(*converter, bytes, length, cuts, targetSize);
        }
    }
    catch (const ErrorException&)
    {
    }
    return 0;
}
