#ifndef VIREO_SUPPORT_VIREO_NUMBER_CAST_H
#define VIREO_SUPPORT_VIREO_NUMBER_CAST_H

#include <string>
#include <type_traits>
#include <typeinfo>

namespace Vireo
{
namespace Support
{
namespace Impl
{
    // Traces the failed cast and throws the "NumberCastError" ErrorException
    // with the seven texts as its parameters.
    [[noreturn]] void ThrowNumberCastException(const char* in_function, long in_line,
                                               const char* in_value, const char* in_sourceType,
                                               const char* in_targetType, const char* in_file,
                                               const char* in_check);

    // Ends the process through the fatal abort with the failed cast's texts.
    [[noreturn]] void AbortNumberCast(const char* in_function, long in_line, const char* in_value,
                                      const char* in_sourceType, const char* in_targetType,
                                      const char* in_file, const char* in_check);

    // Failure behaviours of a checked narrowing: nothing when the check
    // passed.
    template <typename TTarget, typename TSource>
    inline void ThrowErrorBehavior(bool in_passed, const char* in_function, long in_line,
                                   TSource in_value, const char* in_file, const char* in_check)
    {
        if (__builtin_expect(!in_passed, 0))
        {
            ThrowNumberCastException(in_function, in_line, std::to_string(in_value).c_str(),
                                     typeid(TSource).name(), typeid(TTarget).name(), in_file,
                                     in_check);
        }
    }

    template <typename TTarget, typename TSource>
    inline void ReleaseErrorBehavior(bool in_passed, const char* in_function, long in_line,
                                     TSource in_value, const char* in_file, const char* in_check)
    {
        if (__builtin_expect(!in_passed, 0))
        {
            AbortNumberCast(in_function, in_line, std::to_string(in_value).c_str(),
                            typeid(TSource).name(), typeid(TTarget).name(), in_file, in_check);
        }
    }

    template <typename T>
    constexpr bool IsNegative(T in_value)
    {
        if constexpr (std::is_signed<T>::value)
        {
            return in_value < 0;
        }
        else
        {
            (void)in_value;
            return false;
        }
    }
}

    // Narrows one integer to another integer type, or hands the first failed
    // check to the chosen failure behaviour.
    template <typename TTarget, typename TSource,
              void (*TBehavior)(bool, const char*, long, TSource, const char*, const char*)>
    struct vireo_number_cast_Impl
    {
        static_assert(std::is_integral<TTarget>::value && std::is_integral<TSource>::value,
                      "checked narrowing is for integers");

        static TTarget Check(TSource in_value, const char* in_function, const char* in_file,
                             long in_line)
        {
            const TTarget narrowed = static_cast<TTarget>(in_value);
            const bool negative = Impl::IsNegative(in_value);
            const bool narrowedNegative = Impl::IsNegative(narrowed);

            TBehavior(!(std::is_unsigned<TTarget>::value && negative), in_function, in_line,
                      in_value, in_file, "trying to assign a negative number to an unsigned type.");
            TBehavior(!(negative && !narrowedNegative), in_function, in_line, in_value, in_file,
                      "due to being outside the minimum bound of the new type.");
            TBehavior(!(!negative && narrowedNegative), in_function, in_line, in_value, in_file,
                      "due to being outside the maximum bound of the new type.");
            TBehavior(static_cast<TSource>(narrowed) == in_value, in_function, in_line, in_value,
                      in_file, "due to being outside the bound of the new type.");
            return narrowed;
        }
    };
}
}

// Checked narrowing whose failure throws the "NumberCastError" exception.
#define VIREO_NUMBER_CAST(TargetType, value)                                                     \
    (::Vireo::Support::vireo_number_cast_Impl<                                                   \
        TargetType, typename std::decay<decltype(value)>::type,                                  \
        &::Vireo::Support::Impl::ThrowErrorBehavior<                                             \
            TargetType, typename std::decay<decltype(value)>::type>>::Check((value), __func__,   \
                                                                            __FILE__, __LINE__))

// Checked narrowing whose failure ends the process; only for values that
// cannot come from outside the process.
#define VIREO_NUMBER_CAST_ABORT(TargetType, value)                                               \
    (::Vireo::Support::vireo_number_cast_Impl<                                                   \
        TargetType, typename std::decay<decltype(value)>::type,                                  \
        &::Vireo::Support::Impl::ReleaseErrorBehavior<                                           \
            TargetType, typename std::decay<decltype(value)>::type>>::Check((value), __func__,   \
                                                                            __FILE__, __LINE__))

#endif
