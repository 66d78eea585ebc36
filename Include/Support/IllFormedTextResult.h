#ifndef VIREO_SUPPORT_ILLFORMEDTEXTRESULT_H
#define VIREO_SUPPORT_ILLFORMEDTEXTRESULT_H

#include "Support/ConversionResult.h"
#include "Support/EncodedTextCheck.h"

namespace Vireo
{
namespace Support
{
    // The refusal of a parameter's text that is not well formed in the
    // encoding of its C type: converted into another encoding it would
    // carry replacement characters, another value than the one bound. It is
    // the error 22018 "ParamTextNotInEncoding", which names the parameter
    // (the column of the check), the first byte at fault (counted from 1)
    // and the encoding; the row of the check is the parameter set.
    class IllFormedTextResult : public ConversionResult
    {
    public:
        // in_offset counts from 0, as EncodedTextCheck gives it.
        IllFormedTextResult(vireo_uint64 in_offset, EncodingType in_encoding);

        // The base's copy refuses a custom check; this one keeps it.
        IllFormedTextResult(const IllFormedTextResult& in_other);
        IllFormedTextResult& operator=(const IllFormedTextResult&) = delete;

        ConversionResult* Clone() const override;

        bool CheckCustom(IWarningListener& in_listener, vireo_int32 in_column, vireo_int32 in_row,
                         bool in_throwOnError) const override;

        // The same error for the value of a parameter: in a parameter array
        // (in_arrayRow, the application's row, not 0) it names the row as
        // well ("ParamSetTextNotInEncoding"). Text checked outside a
        // converter makes a result of its check's fault offset and encoding.
        [[noreturn]] void ThrowForParameter(vireo_uint16 in_parameter, vireo_int32 in_set,
                                            vireo_int64 in_arrayRow) const;

    private:
        vireo_uint64 m_offset;

        EncodingType m_encoding;
    };
}
}

#endif
