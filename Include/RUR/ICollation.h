#ifndef VIREO_RUR_ICOLLATION_H
#define VIREO_RUR_ICOLLATION_H

#include "Support/AutoPtr.h"
#include "Support/EncodingInfo.h"
#include "Support/IHasher.h"
#include "Support/ISortKeyGetter.h"
#include "Support/ThreadSafeSharedObject.h"
#include "Support/ZUZGuid.h"
#include "Support/vireo_wstring.h"
#include "RUR/ICollator.h"
#include "RUR/ILikeMatcher.h"

namespace Vireo
{
namespace RUR
{
    class IColumn;
    class IConnection;

    // The rules by which a character column's values compare, match LIKE
    // patterns, hash and sort. Immutable and shared through SharedPtr; the
    // objects it creates are made for one encoding and belong to the caller.
    class ICollation : public Support::ThreadSafeSharedObject
    {
    public:
        // The name of a collation that does not give one: the empty string.
        static const Support::vireo_wstring COLNAME;

        ~ICollation() override;

        virtual bool IsEqual(const ICollation& in_other) const = 0;

        virtual const Support::vireo_wstring& GetCollationName() const;

        // Identifies the collation's kind.
        virtual const Support::ZUZGuid& GetTypeID() const = 0;

        virtual Support::AutoPtr<ICollator>
        CreateCollator(Support::EncodingType in_encoding) const = 0;

        // Pattern and escape are bytes in the encoding; an escape of length 0
        // means none. A bad escape is refused here.
        virtual Support::AutoPtr<ILikeMatcher> CreateLikeMatcher(
            const void* in_pattern, vireo_uint32 in_patternLength, const void* in_escape,
            vireo_uint32 in_escapeLength, Support::EncodingType in_encoding) const = 0;

        virtual Support::AutoPtr<Support::IHasher> CreateHasher(
            Support::EncodingType in_encoding) const = 0;

        // The default makes none.
        virtual Support::AutoPtr<Support::ISortKeyGetter> CreateSortKeyGetter(
            Support::EncodingType in_encoding) const;

        // Whether a value of the column can be rebuilt from its sort key. The
        // default says no.
        virtual bool CanConstructOriginalKey(IConnection& in_connection, IColumn& in_column) const;
    };
}
}

#endif
