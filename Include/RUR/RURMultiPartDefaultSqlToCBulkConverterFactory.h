#ifndef VIREO_RUR_RURMULTIPARTDEFAULTSQLTOCBULKCONVERTERFACTORY_H
#define VIREO_RUR_RURMULTIPARTDEFAULTSQLTOCBULKCONVERTERFACTORY_H

#include "RUR/ISqlToCBulkConverterFactory.h"

namespace Vireo
{
namespace RUR
{
    class IConnection;

    // A connection's bulk converter factory: the SQL types up to FLOAT go to
    // one range factory, the types from DOUBLE on to the other.
    class RURMultiPartDefaultSqlToCBulkConverterFactory : public ISqlToCBulkConverterFactory
    {
    public:
        // Makes the factory of one range of SQL types for the connection.
        typedef Support::AutoPtr<ISqlToCBulkConverterFactory> (*RangeFactoryMaker)(IConnection&);

        // The connection must outlive the factory. The default range
        // factories: CHAR to FLOAT made first, then DOUBLE to the last type.
        explicit RURMultiPartDefaultSqlToCBulkConverterFactory(IConnection& in_connection);

        // The same over the given range factories, made in that order; when
        // the second fails, the first is freed and the failure passes on.
        RURMultiPartDefaultSqlToCBulkConverterFactory(IConnection& in_connection,
                                                      RangeFactoryMaker in_makeCharToFloat,
                                                      RangeFactoryMaker in_makeDoubleToMax);

        ~RURMultiPartDefaultSqlToCBulkConverterFactory() override;

        Support::AutoPtr<Support::ISqlToCBulkConverter> Create(
            const Support::SqlTypeMetadata& in_sqlMetadata,
            const Support::SqlCTypeMetadata& in_cMetadata,
            Support::IWarningListener& in_warningListener) const override;

    private:
        RURMultiPartDefaultSqlToCBulkConverterFactory(
            const RURMultiPartDefaultSqlToCBulkConverterFactory&) = delete;
        RURMultiPartDefaultSqlToCBulkConverterFactory& operator=(
            const RURMultiPartDefaultSqlToCBulkConverterFactory&) = delete;

        Support::AutoPtr<ISqlToCBulkConverterFactory> m_charToFloatFactory;
        Support::AutoPtr<ISqlToCBulkConverterFactory> m_doubleToMaxFactory;
    };
}
}

#endif
