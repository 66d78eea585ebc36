#ifndef VIREO_SUPPORT_SQLCONVERTERFACTORY_H
#define VIREO_SUPPORT_SQLCONVERTERFACTORY_H

#include "Support/AutoPtr.h"
#include "Support/ICToSqlConverter.h"
#include "Support/ISqlToCConverter.h"

namespace Vireo
{
namespace Support
{
    class IWarningListener;
    class TypeMetadata;

    // Where single-value converters are made; the caller owns each one. The
    // hooks let a derived factory take over any pair first. The tables of
    // standard converters are not filled yet, so every pair that no hook
    // takes is refused as unsupported.
    class SqlConverterFactory
    {
    public:
        SqlConverterFactory();

        virtual ~SqlConverterFactory();

        // The listener must not be null; it is handed to the hook.
        AutoPtr<ISqlToCConverter> CreateNewSqlToCConverter(const SqlData& in_source,
                                                           const SqlCData& in_target,
                                                           IWarningListener* in_warningListener);

        AutoPtr<ICToSqlConverter> CreateNewCToSqlConverter(const SqlCData& in_source,
                                                           const SqlData& in_target,
                                                           IWarningListener* in_warningListener);

        // "DataConvAlgorithmNotSupported" with the two type names, source
        // first.
        [[noreturn]] void ThrowUnsupportedConversionException(const TypeMetadata& in_source,
                                                              const TypeMetadata& in_target);

    protected:
        // A converter for the pair, or an empty result to decline it.
        virtual AutoPtr<ISqlToCConverter> CreateNewCustomSqlToCConverter(
            const SqlData& in_source, const SqlCData& in_target,
            IWarningListener* in_warningListener);

        virtual AutoPtr<ICToSqlConverter> CreateNewCustomCToSqlConverter(
            const SqlCData& in_source, const SqlData& in_target,
            IWarningListener* in_warningListener);

    private:
        SqlConverterFactory(const SqlConverterFactory&) = delete;
        SqlConverterFactory& operator=(const SqlConverterFactory&) = delete;
    };
}
}

#endif
