#include "RUR/RURMultiPartDefaultSqlToCBulkConverterFactory.h"

#include "RUR/RURSqlToCBulkConverterFactory.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/ZUZType.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace RUR
{
    // A failure building the second factory frees the first through its
    // holder.
    RURMultiPartDefaultSqlToCBulkConverterFactory::RURMultiPartDefaultSqlToCBulkConverterFactory(
        IConnection& in_connection)
        : m_charToFloatFactory(
              InitializeRURDefaultSqlToCBulkConverterFactory_CharToFloat(in_connection)),
          m_doubleToMaxFactory(
              InitializeRURDefaultSqlToCBulkConverterFactory_DoubleToMax(in_connection))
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
