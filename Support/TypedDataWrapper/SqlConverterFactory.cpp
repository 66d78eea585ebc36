#include "Support/SqlConverterFactory.h"

#include <cstring>

#include "Support/InvalidTypeConversionException.h"
#include "Support/LocalizableStringVecBuilder.h"
#include "Support/SqlCData.h"
#include "Support/SqlCTypeMetadata.h"
#include "Support/SqlData.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/TypeConversionInfo.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace Support
{
    SqlConverterFactory::SqlConverterFactory() :
        m_typeConversionInfo(nullptr),
        m_conversionFlagsSource(nullptr)
    {
        // Every cell null first: a filler stores only the pairs it supports.
        std::memset(m_sqlToCTable, 0, sizeof(m_sqlToCTable));
        std::memset(m_sqlToSqlTable, 0, sizeof(m_sqlToSqlTable));
        std::memset(m_cToSqlTable, 0, sizeof(m_cToSqlTable));
        InitializeSqlToCConverterTable(m_conversionFlagsSource, m_sqlToCTable);
        InitializeSqlToSqlConverterTable(m_conversionFlagsSource, m_sqlToSqlTable);
        InitializeCToSqlConverterTable(m_conversionFlagsSource, m_cToSqlTable);
    }

    SqlConverterFactory::~SqlConverterFactory()
    {
    }

    bool SqlConverterFactory::CanConvertCustomCTypeToSql(vireo_int16 /* in_cTypeCode */,
                                                         ZUZType /* in_sqlType */)
    {
        return false;
    }

    bool SqlConverterFactory::CanConvertSqlToCustomCType(ZUZType /* in_sqlType */,
                                                         vireo_int16 /* in_cTypeCode */)
    {
        return false;
    }

    TypeConversionInfo* SqlConverterFactory::GetTypeConversionInfo() const
    {
        return (nullptr != m_typeConversionInfo) ? m_typeConversionInfo
                                                 : &TypeConversionInfo::s_instance;
    }

    ZUZType SqlConverterFactory::ResolveCDefault(ZUZType in_cType, ZUZType in_sqlType) const
    {
        return (ZUZ_C_DEFAULT == in_cType) ? GetTypeConversionInfo()->GetCDefaultType(in_sqlType)
                                           : in_cType;
    }

    namespace
    {
        // Codes outside the tables (a corrupt metadata) count as unsupported
        // rather than indexing past them.
        bool IsTableIndex(ZUZType in_type)
        {
            return (0 <= in_type) && (in_type < ZUZ_TYPE_COUNT);
        }
    }

    AutoPtr<ISqlToCConverter> SqlConverterFactory::CreateNewSqlToCConverter(
        const SqlData& in_source, const SqlCData& in_target, IWarningListener* in_warningListener)
    {
        VIREO_ASSERT(in_warningListener);
        AutoPtr<ISqlToCConverter> converter =
            CreateNewCustomSqlToCConverter(in_source, in_target, in_warningListener);
        if (!converter.IsNull())
        {
            return converter;
        }
        const SqlTypeMetadata* sourceMeta = in_source.GetMetadata();
        VIREO_ASSERT(sourceMeta);
        const SqlCTypeMetadata* targetMeta = in_target.GetMetadata();
        VIREO_ASSERT(targetMeta);
        const ZUZType sqlType = sourceMeta->GetZUZType();
        const ZUZType cType = ResolveCDefault(targetMeta->GetZUZType(), sqlType);
        SqlToCConverterBuilder builder =
            (IsTableIndex(sqlType) && IsTableIndex(cType)) ? m_sqlToCTable[sqlType][cType] : nullptr;
        if (nullptr == builder)
        {
            ThrowUnsupportedConversionException(*sourceMeta, *targetMeta);
        }
        return builder(*sourceMeta, *targetMeta, m_conversionFlagsSource);
    }

    AutoPtr<ICToSqlConverter> SqlConverterFactory::CreateNewCToSqlConverter(
        const SqlCData& in_source, const SqlData& in_target, IWarningListener* in_warningListener)
    {
        VIREO_ASSERT(in_warningListener);
        AutoPtr<ICToSqlConverter> converter =
            CreateNewCustomCToSqlConverter(in_source, in_target, in_warningListener);
        if (!converter.IsNull())
        {
            return converter;
        }
        const SqlCTypeMetadata* sourceMeta = in_source.GetMetadata();
        VIREO_ASSERT(sourceMeta);
        const SqlTypeMetadata* targetMeta = in_target.GetMetadata();
        VIREO_ASSERT(targetMeta);
        const ZUZType sqlType = targetMeta->GetZUZType();
        const ZUZType cType = ResolveCDefault(sourceMeta->GetZUZType(), sqlType);
        CToSqlConverterBuilder builder =
            (IsTableIndex(sqlType) && IsTableIndex(cType)) ? m_cToSqlTable[cType][sqlType] : nullptr;
        if (nullptr == builder)
        {
            ThrowUnsupportedConversionException(*sourceMeta, *targetMeta);
        }
        return builder(*sourceMeta, *targetMeta, m_conversionFlagsSource);
    }

    AutoPtr<ISqlToSqlConverter> SqlConverterFactory::CreateNewSqlToSqlConverter(
        const SqlData& in_source, const SqlData& in_target, IWarningListener* in_warningListener)
    {
        VIREO_ASSERT(in_warningListener);
        AutoPtr<ISqlToSqlConverter> converter =
            CreateNewCustomSqlToSqlConverter(in_source, in_target, in_warningListener);
        if (!converter.IsNull())
        {
            return converter;
        }
        const SqlTypeMetadata* sourceMeta = in_source.GetMetadata();
        VIREO_ASSERT(sourceMeta);
        const SqlTypeMetadata* targetMeta = in_target.GetMetadata();
        VIREO_ASSERT(targetMeta);
        const ZUZType sourceType = sourceMeta->GetZUZType();
        const ZUZType targetType = targetMeta->GetZUZType();
        SqlToSqlConverterBuilder builder = (IsTableIndex(sourceType) && IsTableIndex(targetType))
                                               ? m_sqlToSqlTable[sourceType][targetType]
                                               : nullptr;
        if (nullptr == builder)
        {
            ThrowUnsupportedConversionException(*sourceMeta, *targetMeta);
        }
        return builder(*sourceMeta, *targetMeta, m_conversionFlagsSource);
    }

    void SqlConverterFactory::ThrowUnsupportedConversionException(const TypeMetadata& in_source,
                                                                  const TypeMetadata& in_target)
    {
        const TypeConversionInfo* info = GetTypeConversionInfo();
        LocalizableStringVecBuilder params(2);
        params.AddParameter(info->GetNameStringForTypeMetadata(&in_source))
            .AddParameter(info->GetNameStringForTypeMetadata(&in_target));
        VIREO_THROW(InvalidTypeConversionException(SupportError(VE_ERR_DATA_CONV_ALG_NOT_SUPPORTED),
                                                   params.GetParameters()));
    }

    AutoPtr<ISqlToCConverter> SqlConverterFactory::CreateNewCustomSqlToCConverter(
        const SqlData& /* in_source */, const SqlCData& /* in_target */,
        IWarningListener* /* in_warningListener */)
    {
        return AutoPtr<ISqlToCConverter>();
    }

    AutoPtr<ICToSqlConverter> SqlConverterFactory::CreateNewCustomCToSqlConverter(
        const SqlCData& /* in_source */, const SqlData& /* in_target */,
        IWarningListener* /* in_warningListener */)
    {
        return AutoPtr<ICToSqlConverter>();
    }

    AutoPtr<ISqlToSqlConverter> SqlConverterFactory::CreateNewCustomSqlToSqlConverter(
        const SqlData& /* in_source */, const SqlData& /* in_target */,
        IWarningListener* /* in_warningListener */)
    {
        return AutoPtr<ISqlToSqlConverter>();
    }
}
}
