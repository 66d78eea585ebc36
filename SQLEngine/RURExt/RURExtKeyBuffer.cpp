#include "SQLEngine/RURExt/RURExtKeyBuffer.h"

#include <vector>

#include "SQLEngine/RURExt/RURExtAttachedKeyBuffer.h"
#include "SQLEngine/RURExt/RURExtFixedLengthKeyBuffer.h"
#include "SQLEngine/RURExt/RURExtVarLengthKeyBuffer.h"
#include "SQLEngine/SEValueTypeDispatch.h"
#include "Support/NumberConverter.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlDataTypeUtilities.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/SupportException.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace
{
    using Vireo::SQLEngine::RURExtKeyBuffer;

    template <typename T>
    AutoPtr<RURExtKeyBuffer> MakeFixedLengthKeyBuffer()
    {
        return AutoPtr<RURExtKeyBuffer>(new Vireo::SQLEngine::RURExtFixedLengthKeyBuffer<T>());
    }

    AutoPtr<RURExtKeyBuffer> MakeVariableLengthKeyBuffer(bool in_copy)
    {
        if (in_copy)
        {
            return AutoPtr<RURExtKeyBuffer>(new Vireo::SQLEngine::RURExtVarLengthKeyBuffer());
        }
        return AutoPtr<RURExtKeyBuffer>(new Vireo::SQLEngine::RURExtAttachedKeyBuffer());
    }

    [[noreturn]] void ThrowKeyTypeNotSupported(vireo_int16 in_sqlType)
    {
        std::vector<vireo_wstring> params;
        params.push_back(SingletonWrapperT<SqlDataTypeUtilities>::GetInstance()->GetStringForSqlType(in_sqlType));
        params.push_back(NumberConverter::ConvertInt16ToWString(in_sqlType));
        VIREO_THROW(SupportException(SupportError(VE_ERR_INVALID_SQL_TYPE), params));
    }
}

namespace Vireo
{
namespace SQLEngine
{
    RURExtKeyBuffer::RURExtKeyBuffer(bool in_isOwning) : m_data(nullptr), m_length(0), m_isOwning(in_isOwning)
    {
    }

    RURExtKeyBuffer::~RURExtKeyBuffer()
    {
    }

    AutoPtr<RURExtKeyBuffer> RURExtKeyBuffer::CreateBuffer(const SqlTypeMetadata& in_metadata, bool in_copy)
    {
        if (0 != in_metadata.GetUserDataType())
        {
            return MakeVariableLengthKeyBuffer(in_copy);
        }
        return DispatchBySqlType(in_metadata, [&](auto in_value) -> AutoPtr<RURExtKeyBuffer> {
            typedef decltype(in_value) Value;
            using namespace SEValueKind;
            if constexpr (Is<Value, Character>() || Is<Value, Binary>() || Is<Value, LongBinary>())
            {
                return MakeVariableLengthKeyBuffer(in_copy);
            }
            else if constexpr (Is<Value, Unknown>())
            {
                ThrowKeyTypeNotSupported(in_metadata.GetSqlType());
            }
            else
            {
                return MakeFixedLengthKeyBuffer<typename Value::Type>();
            }
        });
    }
}
}
