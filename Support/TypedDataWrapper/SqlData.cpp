/*
 * Keeps the state common to SQL value holders and converts a C value into one through a converter
 * picked for that source and target, while SetLength ignores its argument and AttachBuffer
 * refuses.
 */
#include "Support/SqlData.h"

#include <string>
#include <vector>

#include "Support/ConversionResult.h"
#include "Support/ICToSqlConverter.h"
#include "Support/InvalidOperationException.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlConverterFactory.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace Support
{
    SqlData::SqlData(const SqlTypeMetadata* in_metadata, vireo_uint32 in_length) :
        m_length(in_length),
        m_metadata(in_metadata),
        m_convertedLength(0),
        m_isNull(false)
    {
    }

    SqlData::~SqlData()
    {
    }

    // The length is ignored here, so m_length keeps its constructed value unless a derived holder
    // overrides this.
    void SqlData::SetLength(vireo_uint32 /* in_length */)
    {
    }

    void SqlData::Convert(SqlCData& io_source, IWarningListener* in_listener)
    {
        VIREO_ASSERT(in_listener);
        AutoPtr<ICToSqlConverter> converter =
            SingletonWrapperT<SqlConverterFactory>::GetInstance()->CreateNewCToSqlConverter(
                io_source, *this, in_listener);
        AutoPtr<ConversionResult> result(converter->Convert(io_source, *this));
        // The converter may hand back no result, and then there is nothing to check.
        if (!result.IsNull())
        {
            result->Check(*in_listener, 0, 0, true);
        }
    }

    // Throws on every call, with the method, path and line as message parameters; a holder that
    // takes outside buffers needs its own version.
    void SqlData::AttachBuffer(unsigned char* /* in_buffer */, vireo_uint32 /* in_length */)
    {
        std::vector<vireo_wstring> params;
        params.push_back(vireo_wstring(L"AttachBuffer"));
        params.push_back(vireo_wstring(L"TypedDataWrapper/SqlData"));
        params.push_back(vireo_wstring(std::to_string(__LINE__)));
        VIREO_THROW(InvalidOperationException(SupportError(VE_ERR_INVALID_OPR), params));
    }
}
}
