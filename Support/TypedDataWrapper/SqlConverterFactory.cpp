#include "Support/SqlConverterFactory.h"

#include <vector>

#include "Support/InvalidTypeConversionException.h"
#include "Support/SqlCData.h"
#include "Support/SqlCDataTypeUtilities.h"
#include "Support/SqlData.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace Support
{
    namespace
    {
        vireo_wstring TypeName(const TypeMetadata& in_metadata)
        {
            const SqlCTypeMetadata* cMetadata = dynamic_cast<const SqlCTypeMetadata*>(&in_metadata);
            if (nullptr != cMetadata)
            {
                const SqlCDataTypeUtilities utilities;
                return utilities.GetStringForCType(cMetadata->GetCType());
            }
            return static_cast<const SqlTypeMetadata&>(in_metadata).GetTypeName();
        }
    }

    SqlConverterFactory::SqlConverterFactory()
    {
    }

    SqlConverterFactory::~SqlConverterFactory()
    {
    }

    AutoPtr<ISqlToCConverter> SqlConverterFactory::CreateNewSqlToCConverter(
        const SqlData& in_source, const SqlCData& in_target, IWarningListener* in_warningListener)
    {
        VIREO_ASSERT(in_warningListener);
        AutoPtr<ISqlToCConverter> converter =
            CreateNewCustomSqlToCConverter(in_source, in_target, in_warningListener);
        if (converter.IsNull())
        {
            const SqlTypeMetadata* sourceMeta = in_source.GetMetadata();
            const SqlCTypeMetadata* targetMeta = in_target.GetMetadata();
            VIREO_ASSERT(sourceMeta);
            VIREO_ASSERT(targetMeta);
            ThrowUnsupportedConversionException(*sourceMeta, *targetMeta);
        }
        return converter;
    }

    AutoPtr<ICToSqlConverter> SqlConverterFactory::CreateNewCToSqlConverter(
        const SqlCData& in_source, const SqlData& in_target, IWarningListener* in_warningListener)
    {
        VIREO_ASSERT(in_warningListener);
        AutoPtr<ICToSqlConverter> converter =
            CreateNewCustomCToSqlConverter(in_source, in_target, in_warningListener);
        if (converter.IsNull())
        {
            const SqlCTypeMetadata* sourceMeta = in_source.GetMetadata();
            const SqlTypeMetadata* targetMeta = in_target.GetMetadata();
            VIREO_ASSERT(sourceMeta);
            VIREO_ASSERT(targetMeta);
            ThrowUnsupportedConversionException(*sourceMeta, *targetMeta);
        }
        return converter;
    }

    void SqlConverterFactory::ThrowUnsupportedConversionException(const TypeMetadata& in_source,
                                                                  const TypeMetadata& in_target)
    {
        std::vector<vireo_wstring> params;
        params.push_back(TypeName(in_source));
        params.push_back(TypeName(in_target));
        VIREO_THROW(InvalidTypeConversionException(
            SupportError(VE_ERR_DATA_CONV_ALG_NOT_SUPPORTED), params));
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
}
}
