#ifndef VIREO_SUPPORT_QIXCTOSQLDEFAULTBUILDER_H
#define VIREO_SUPPORT_QIXCTOSQLDEFAULTBUILDER_H

#include <type_traits>

#include "Support/AutoPtr.h"
#include "Support/IConversionFlagsSource.h"
#include "Support/SqlCTypeMetadata.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/ConversionFunctors/CToSqlFunctor.h"
#include "Support/TypedDataWrapper/Conversions/QixCToSqlConverter.h"

namespace Vireo
{
namespace Support
{
    // One conversion flag as a builder stores it: the answer of the flags
    // source given to the builder, else that of the SQL metadata's own source,
    // else off. The flag is a member such as
    // &IConversionFlagsSource::IsPaddingIntervalLeadingField.
    inline bool ReadConversionFlag(const SqlTypeMetadata& in_sqlMetadata,
                                   IConversionFlagsSource* in_flags,
                                   bool (IConversionFlagsSource::*in_flag)())
    {
        IConversionFlagsSource* source =
            (nullptr != in_flags) ? in_flags : in_sqlMetadata.GetConversionFlagsSource();
        return (nullptr != source) && (source->*in_flag)();
    }

namespace Impl
{
    // Whether a functor has settings that its builder fills.
    template <typename F, typename = void>
    struct HasCToSqlInitialize : std::false_type
    {
    };

    template <typename F>
    struct HasCToSqlInitialize<
        F, std::void_t<decltype(std::declval<F&>().Initialize(
               std::declval<const SqlCTypeMetadata&>(), std::declval<const SqlTypeMetadata&>(),
               std::declval<IConversionFlagsSource*>()))>> : std::true_type
    {
    };
}

    // The builder of every default cell of the C-to-SQL table: a converter
    // over the pair's own functor, whose settings are copied in once from
    // the two metadata objects and the flags. Should copying throw, the new
    // converter is freed and the exception goes on.
    template <ZUZType C, ZUZType S>
    class QixCToSqlDefaultBuilder
    {
    public:
        static AutoPtr<ICToSqlConverter> Builder(const SqlCTypeMetadata& in_cMetadata,
                                                 const SqlTypeMetadata& in_sqlMetadata,
                                                 IConversionFlagsSource* in_flags)
        {
            typedef CToSqlFunctor<C, S> Functor;
            typedef QixCToSqlConverter<Functor> Converter;
            AutoPtr<Converter> converter(new Converter());
            if constexpr (Impl::HasCToSqlInitialize<Functor>::value)
            {
                converter->GetFunctor().Initialize(in_cMetadata, in_sqlMetadata, in_flags);
            }
            if constexpr (Impl::IsFlaggedCToSqlFunctor<Functor>::value)
            {
                converter->SetNumericTextFlags(
                    ReadConversionFlag(in_sqlMetadata, in_flags,
                                       &IConversionFlagsSource::ShouldNumericToStringKeepLeadingZero),
                    ReadConversionFlag(in_sqlMetadata, in_flags,
                                       &IConversionFlagsSource::ShouldNumericToStringTruncateZero));
            }
            return AutoPtr<ICToSqlConverter>(converter.Relinquish());
        }
    };
}
}

#endif
