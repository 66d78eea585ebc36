#include "RUR/RURMultiPartDefaultSqlToCBulkConverterFactory.h"

#include "RUR/RURSqlToCBulkConverterFactory.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/ZUZType.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace RUR
{
    RURMultiPartDefaultSqlToCBulkConverterFactory::RURMultiPartDefaultSqlToCBulkConverterFactory(
        IConnection& in_connection)
        : RURMultiPartDefaultSqlToCBulkConverterFactory(
              in_connection, &InitializeRURDefaultSqlToCBulkConverterFactory_CharToFloat,
              &InitializeRURDefaultSqlToCBulkConverterFactory_DoubleToMax)
    {
    }

    // A failure building the second factory frees the first through its
    // holder.
    RURMultiPartDefaultSqlToCBulkConverterFactory::RURMultiPartDefaultSqlToCBulkConverterFactory(
        IConnection& in_connection, RangeFactoryMaker in_makeCharToFloat,
        RangeFactoryMaker in_makeDoubleToMax)
        : m_charToFloatFactory(in_makeCharToFloat(in_connection)),
          m_doubleToMaxFactory(in_makeDoubleToMax(in_connection))
    {
    }

    // The members go in reverse order: the DOUBLE-to-last factory first.
    RURMultiPartDefaultSqlToCBulkConverterFactory::~RURMultiPartDefaultSqlToCBulkConverterFactory()
    {
    }

    AutoPtr<ISqlToCBulkConverter> RURMultiPartDefaultSqlToCBulkConverterFactory::Create(
        const SqlTypeMetadata& in_sqlMetadata, const SqlCTypeMetadata& in_cMetadata,
        IWarningListener& in_warningListener) const
    {
        if (ZUZ_SQL_FLOAT < in_sqlMetadata.GetZUZType())
        {
            return m_doubleToMaxFactory->Create(in_sqlMetadata, in_cMetadata, in_warningListener);
        }
        return m_charToFloatFactory->Create(in_sqlMetadata, in_cMetadata, in_warningListener);
    }
}
}
