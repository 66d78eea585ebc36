// Character data through the bulk converters of the character cells, as the
// range factory hands them out: what each kind writes at every capacity,
// where it stops, what it reports, and what it owns. The buffers are exactly
// as large as the binding says, so that a sanitizer build sees any write past
// them; guard bytes catch the same in other builds.

#include <sql.h>
#include <sqlext.h>

#include <cstring>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include "RUR/Client/BulkConversionTestHelpers.h"
#include "RUR/Client/RURDefaultSqlToCBulkConverterFactory_CharToFloat.h"
#include "RUR/RURSqlToCBulkConverterFactory.h"
#include "Support/AbstractColumnSegment.h"
#include "Support/IWStreamConverter.h"
#include "Support/PlatformAbstraction/ConverterTestHelpers.h"
#include "Support/SqlCData.h"
#include "Support/SqlConverterFactory.h"
#include "Support/SqlDataFactory.h"
#include "Support/TypedDataWrapper/Conversions/QixSqlToCConverter.h"
#include "Support/TypedDataWrapper/MetadataTestHelpers.h"
#include "Support/TypedDataWrapper/RecordingBulkListener.h"
#include "Support/TypedDataWrapper/RecordingWarningListener.h"

using namespace Vireo::RUR;
using namespace Vireo::Support;

namespace RURCharacterBulkConversionTests
{
    using VireoTest::Bytes;
    using VireoTest::IcuConvert;

    // The value is not zero, so a stray terminator written over guard bytes shows up as clearly as
    // stray text does.
    const unsigned char GUARD = 0xA5;
    // Guard bytes after each row's buffer in the strided runs.
    const SQLLEN GAP = 8;

    // The three kinds of functor a converter can be built on: a plain copy of code units, one
    // compiled for a given pair of encodings, and the one that goes through a stream converter.
    enum Kind
    {
        IDENTITY,
        OPTIMIZED,
        GENERAL
    };

    // Answers whether the selector found a pair, without making anything.
    struct PairFinder
    {
        // The selector calls this with the encodings as template arguments when it knows the pair.
        // The caller passes false as the default result, so true can come from here alone.
        template <EncodingType S, EncodingType T>
        bool operator()() const
        {
            return true;
        }
    };

    class CharacterBulkTest : public BulkConversionTestHelpers::BulkFactoryConnectionTest
    {
    protected:
        // A converter of the character cell that suits the two encodings'
        // widths, for a buffer of in_capacity bytes (the octet length, or a
        // fixed capacity when negative).
        AutoPtr<ISqlToCBulkConverter> Make(EncodingType in_source, EncodingType in_target,
                                           SQLLEN in_capacity)
        {
            // The code unit width picks the SQL type, so a UTF-8 or latin1 source becomes a
            // VARCHAR and a UTF-16 or UTF-32 source a WVARCHAR.
            std::unique_ptr<SqlTypeMetadata> sqlMetadata =
                Sql((1 == SqlToCCodeUnitWidth(in_source)) ? ZUZ_SQL_VARCHAR : ZUZ_SQL_WVARCHAR);
            sqlMetadata->SetEncoding(in_source);
            AutoPtr<SqlCTypeMetadata> cMetadata = C(SQL_C_CHAR);
            // The C type starts as SQL_C_CHAR and is then set by the target's width. The encoding
            // has to be set as well, because UTF-16 and UTF-32 targets share ZUZ_C_WCHAR.
            cMetadata->SetZUZType((1 == SqlToCCodeUnitWidth(in_target)) ? ZUZ_C_CHAR : ZUZ_C_WCHAR);
            cMetadata->SetEncoding(in_target);
            // Zero takes the octet length branch. A negative capacity cannot go there, as the cast
            // to unsigned would turn -1 into 4294967295.
            if (in_capacity < 0)
            {
                cMetadata->SetFixedCapacity(static_cast<vireo_int32>(in_capacity));
            }
            else
            {
                cMetadata->SetOctetLength(static_cast<vireo_uint32>(in_capacity));
            }
            AutoPtr<ISqlToCBulkConverter> converter = m_factory->Create(*sqlMetadata, *cMetadata, m_warnings);
            // A fatal ASSERT needs a function that returns void, so this check records the failure
            // and still returns.
            EXPECT_FALSE(converter.IsNull());
            return converter;
        }
    };

    // The width matters for IDENTITY alone, where it picks the instantiation of the copying
    // functor. Callers asking for GENERAL pass 0.
    bool IsKind(const ISqlToCBulkConverter& in_converter, Kind in_kind, int in_width,
                EncodingType in_source, EncodingType in_target)
    {
        // On a reference to a polymorphic object typeid gives the class of the object itself, so a
        // class derived from the expected one would not match.
        const std::type_info& made = typeid(in_converter);
        switch (in_kind)
        {
            case IDENTITY:
                return (1 == in_width)   ? (typeid(SqlToCBulkConverter<CharToCharIdentEncCvtFunctor<1>, false>) == made)
                       : (2 == in_width) ? (typeid(SqlToCBulkConverter<CharToCharIdentEncCvtFunctor<2>, false>) == made)
                                         : (typeid(SqlToCBulkConverter<CharToCharIdentEncCvtFunctor<4>, false>) == made);
            case GENERAL:
                return typeid(SqlToCBulkConverter<CharToFromWCharCvtFunctor, false>) == made;
            // The class is not compared with one exact instantiation here, as the encodings are
            // run-time values. Instead the selector must know the pair, and the converter must be
            // neither the general one nor the one-byte copy.
            case OPTIMIZED:
                return AttemptToInvokeFunctorForOptimizedConverterPair(in_source, in_target, false, PairFinder()) &&
                       !IsKind(in_converter, GENERAL, 0, in_source, in_target) &&
                       !IsKind(in_converter, IDENTITY, 1, in_source, in_target);
        }
        return false;
    }

    // The text in an encoding, and the byte offsets at which a target may
    // end: after each whole character, or after each code unit for an
    // identity copy (which cuts on code units).
    struct Expected
    {
        // The text in the source encoding, handed to the segments without a terminator.
        Bytes m_source;
        // The complete text in the target encoding, again without a terminator. Its size is the
        // length the slots must report, even for a cut row.
        Bytes m_whole;
        // Ascending and starting with 0, the cut that leaves an empty text. Fits relies on that
        // order.
        std::vector<size_t> m_cuts;

        // The longest allowed cut within in_room bytes.
        size_t Fits(SQLLEN in_room) const
        {
            // The last cut that still fits wins. For the first table row the cuts are 0, 2, 4, 6,
            // 10 and 12, so a room of 9 gives 6: the surrogate pair from 6 to 10 does not fit
            // whole.
            size_t fits = 0;
            for (size_t cut : m_cuts)
            {
                // The comparison is signed, so a negative room matches no cut and the answer stays
                // 0.
                if (static_cast<SQLLEN>(cut) <= in_room)
                {
                    fits = cut;
                }
            }
            return fits;
        }
    };

    // Source and target bytes both come from ICU, so the expectation does not depend on the
    // converters under test.
    Expected ExpectedOf(const char* in_utf8, const char* in_icuSource, const char* in_icuTarget, Kind in_kind,
                        int in_width)
    {
        Expected expected;
        expected.m_source = IcuConvert("UTF-8", in_icuSource, in_utf8);
        expected.m_whole = IcuConvert("UTF-8", in_icuTarget, in_utf8);
        expected.m_cuts.push_back(0);
        if (IDENTITY == in_kind)
        {
            // A copy may end inside a character. "ab" and the emoji take 8 bytes in UTF-16LE, and
            // the cuts 0, 2, 4, 6 and 8 include 6, between the two surrogates.
            for (size_t cut = in_width; cut <= expected.m_whole.size(); cut += in_width)
            {
                expected.m_cuts.push_back(cut);
            }
            return expected;
        }
        const Bytes text(in_utf8);
        for (size_t at = 0; at < text.size();)
        {
            size_t next = at + 1;
            while ((next < text.size()) && (0x80 == (static_cast<unsigned char>(text[next]) & 0xC0)))
            {
                ++next;
            }
            // Converting one character by itself gives its size in the target, and adding that to
            // the previous cut gives the next one. The euro sign adds 3 bytes in UTF-8 but 2 in
            // UTF-16.
            expected.m_cuts.push_back(expected.m_cuts.back() +
                                      IcuConvert("UTF-8", in_icuTarget, text.substr(at, next - at)).size());
            at = next;
        }
        // The sizes of the pieces must add up to the size of the whole. They would not if ICU
        // added something to each conversion, such as a byte order mark, and the cuts would then
        // be wrong.
        EXPECT_EQ(expected.m_whole.size(), expected.m_cuts.back());
        return expected;
    }

    // One pair of encodings, named twice: as the enumerators the metadata take and as the names
    // ICU knows. The width is that of the target's code unit, which is also the size of its
    // terminator.
    struct RoundTripCase
    {
        const char* m_name;
        EncodingType m_source;
        EncodingType m_target;
        const char* m_icuSource;
        const char* m_icuTarget;
        const char* m_utf8Text;
        Kind m_kind;
        int m_width;
    };

    // Each text has to be representable in its source encoding, since the source bytes are made
    // from it. IcuConvert reads the literals as UTF-8, so the escapes depend on a UTF-8 execution
    // character set. US-ASCII into UTF-8 counts as a copy because ASCII bytes mean the same in
    // both.
    const RoundTripCase ROUND_TRIP_CASES[] = {
        {"UTF-8 to UTF-16LE", ENC_UTF8, ENC_UTF16_LE, "UTF-8", "UTF-16LE", "a\u00e9\u20ac\U0001F600b", OPTIMIZED, 2},
        {"latin1 to UTF-32BE", ENC_LATIN1, ENC_UTF32_BE, "ISO-8859-1", "UTF-32BE", "A\u00ff\u00e9z", OPTIMIZED, 4},
        {"cp1252 to UTF-8", ENC_CP1252, ENC_UTF8, "windows-1252", "UTF-8", "a\u20acb\u20ac", OPTIMIZED, 1},
        {"ibm-5348 to UTF-16BE", ENC_IBM_5348, ENC_UTF16_BE, "windows-1252", "UTF-16BE", "\u20ac\u2026x", OPTIMIZED, 2},
        {"UTF-16LE copied", ENC_UTF16_LE, ENC_UTF16_LE, "UTF-16LE", "UTF-16LE", "ab\U0001F600", IDENTITY, 2},
        {"UTF-32LE copied", ENC_UTF32_LE, ENC_UTF32_LE, "UTF-32LE", "UTF-32LE", "a\U0001F600", IDENTITY, 4},
        {"US-ASCII into UTF-8", ENC_US_ASCII, ENC_UTF8, "US-ASCII", "UTF-8", "plain", IDENTITY, 1},
        {"UTF-16LE to UTF-16BE", ENC_UTF16_LE, ENC_UTF16_BE, "UTF-16LE", "UTF-16BE", "a\U0001F600b", GENERAL, 2},
        {"UTF-32LE to UTF-8", ENC_UTF32_LE, ENC_UTF8, "UTF-32LE", "UTF-8", "\u00e9\U0001F600z", GENERAL, 1},
    };

    // A count of 0 answers true, which is what the rows without any room need.
    bool IsGuard(const unsigned char* in_bytes, SQLLEN in_count)
    {
        for (SQLLEN i = 0; i < in_count; ++i)
        {
            if (GUARD != in_bytes[i])
            {
                return false;
            }
        }
        return true;
    }

    // Comparing hex text instead of raw memory makes a failed expectation print the bytes of both
    // sides.
    std::string Hex(const unsigned char* in_bytes, size_t in_count)
    {
        return VireoTest::ToHex(Bytes(reinterpret_cast<const char*>(in_bytes), in_count));
    }

    // Every capacity from below nothing to more than enough: whole characters
    // (code units for a copy) and one terminator within the capacity, the whole
    // length in every slot, one truncation warning per cut row under its own row
    // number, and nothing beyond the buffer. A null target gets the length alone.
    TEST_F(CharacterBulkTest, TruncatedRowsStayInsideTheirBuffers)
    {
        for (const RoundTripCase& c : ROUND_TRIP_CASES)
        {
            SCOPED_TRACE(c.m_name);
            const Expected expected = ExpectedOf(c.m_utf8Text, c.m_icuSource, c.m_icuTarget, c.m_kind, c.m_width);
            const vireo_int32 sourceLength = static_cast<vireo_int32>(expected.m_source.size());
            const SQLLEN whole = static_cast<SQLLEN>(expected.m_whole.size());
            // The smallest capacity that cuts nothing: the text and one terminator. For the first
            // table row that is 12 + 2 = 14, so the loop runs from -1 to 15 and also meets odd
            // capacities that split a code unit.
            const SQLLEN exactFit = whole + c.m_width;
            for (SQLLEN capacity = -1; capacity <= exactFit + 1; ++capacity)
            {
                SCOPED_TRACE("capacity " + std::to_string(capacity));
                // The capacity is part of the metadata a converter is made from, so each capacity
                // needs a converter of its own.
                AutoPtr<ISqlToCBulkConverter> converter = Make(c.m_source, c.m_target, capacity);
                ASSERT_TRUE(IsKind(*converter, c.m_kind, c.m_width, c.m_source, c.m_target));
                // The bytes that really exist for a row. A capacity of -1 allocates nothing, while
                // the converter is still given the -1.
                const SQLLEN room = (capacity < 0) ? 0 : capacity;
                // The terminator's bytes are taken off before looking for a cut. In the first
                // table row a capacity of 11 leaves 9 bytes for text, of which 6 are used.
                const size_t fits = (capacity < c.m_width) ? 0 : expected.Fits(capacity - c.m_width);
                // Text that fits without its terminator is cut as well: at capacity 12 the first
                // row has room for 10 bytes of its 12. Without room for a terminator a row always
                // counts as cut.
                const bool cut = (capacity < c.m_width) || (static_cast<SQLLEN>(fits) < whole);

                // Two rows, each followed by guard bytes.
                BulkConversionTestHelpers::RepeatedValueSegment twoRows(expected.m_source.data(), sourceLength, 2);
                std::vector<unsigned char> strided(static_cast<size_t>(2 * (room + GAP)), GUARD);
                // The value -99 is no length these texts can have, so a slot that was never
                // written is noticed.
                SQLLEN slots[2] = {-99, -99};
                TypedDataTestFakes::RecordingBulkListener listener;
                // The listener starts at row 5, so the expected 5 and 6 show that warnings are
                // numbered from the listener's row and not from the start of the segment.
                listener.m_rowNumber = 5;
                // Truncated rows count as converted, so the result is 2 at every capacity. The
                // step between rows includes the gap, which puts guard bytes between the first row
                // and the second.
                EXPECT_EQ(2u, converter->Convert(twoRows, strided.data(), capacity, room + GAP, slots,
                                                 sizeof(SQLLEN), listener));
                EXPECT_EQ(whole, slots[0]);
                EXPECT_EQ(whole, slots[1]);
                EXPECT_EQ(cut ? std::vector<vireo_uint32>({5, 6}) : std::vector<vireo_uint32>(), listener.GetPostRows());
                for (const auto& post : listener.m_posts)
                {
                    EXPECT_EQ(CONV_STRING_TRUNCATION, post.second->GetConversionState());
                    EXPECT_EQ("StrRightTrunc", post.second->GetMessageKey().GetAsUTF8());
                }
                for (int row = 0; row < 2; ++row)
                {
                    SCOPED_TRACE("row " + std::to_string(row));
                    const unsigned char* buffer = strided.data() + row * (room + GAP);
                    if (capacity >= c.m_width)
                    {
                        // The terminator is as wide as a code unit and follows the last kept
                        // character directly. At capacity 11 the first table row shows 6 bytes of
                        // text and 2 zero bytes.
                        EXPECT_EQ(VireoTest::ToHex(expected.m_whole.substr(0, fits) + Bytes(c.m_width, '\0')),
                                  Hex(buffer, fits + c.m_width));
                    }
                    else
                    {
                        // With less room than one code unit nothing may be written, not even part
                        // of a terminator. A UTF-16 target of capacity 1 keeps its guard byte.
                        EXPECT_TRUE(IsGuard(buffer, room)) << Hex(buffer, room);
                    }
                    EXPECT_TRUE(IsGuard(buffer + room, GAP)) << Hex(buffer + room, GAP);
                }

                // One row in a heap block of exactly the capacity.
                const BulkConversionTestHelpers::RepeatedValueSegment oneRow(expected.m_source.data(), sourceLength);
                // An array of length 0 still yields a pointer that is not null, so the capacities
                // -1 and 0 are not mistaken for the null target tested further down.
                std::unique_ptr<unsigned char[]> exact(new unsigned char[static_cast<size_t>(room)]);
                std::memset(exact.get(), GUARD, static_cast<size_t>(room));
                SQLLEN slot = -99;
                // One row needs no step to a next one, so both strides are 0. The row's warning
                // goes to the same listener, which is why the posts of the two strided rows are
                // checked before this call.
                EXPECT_EQ(1u, converter->Convert(oneRow, exact.get(), capacity, 0, &slot, 0, listener));
                EXPECT_EQ(whole, slot);
                // Both buffers were filled with the guard value, so this compares the bytes behind
                // the terminator too, and not just the text.
                EXPECT_EQ(Hex(strided.data(), static_cast<size_t>(room)), Hex(exact.get(), static_cast<size_t>(room)));
            }

            AutoPtr<ISqlToCBulkConverter> converter = Make(c.m_source, c.m_target, exactFit);
            const BulkConversionTestHelpers::RepeatedValueSegment oneRow(expected.m_source.data(), sourceLength);
            SQLLEN slot = -99;
            TypedDataTestFakes::RecordingBulkListener listener;
            // Nothing is written, so nothing is cut: the slot gets the whole length and the fresh
            // listener stays empty.
            EXPECT_EQ(1u, converter->Convert(oneRow, nullptr, exactFit, 0, &slot, 0, listener));
            EXPECT_EQ(whole, slot);
            EXPECT_TRUE(listener.m_posts.empty());
        }
        // These are the warnings the factory could raise while making converters. Even a capacity
        // that is too small must raise none there; truncation is reported during conversion, to
        // the listener.
        EXPECT_TRUE(m_warnings.m_records.empty());
    }

    // Stands in the general converter's stream-converter slot: forwards to
    // the converter it owns and counts its own destruction and reuse. It
    // refuses every pair when told to, which makes the functor replace it.
    class CountingStreamConverter : public IWStreamConverter
    {
    public:
        // Takes ownership of in_real. The counter is kept by reference and written in the
        // destructor, so it has to outlive this object.
        CountingStreamConverter(IWStreamConverter* in_real, int& io_destroyed, bool in_refuses = false) :
            m_real(in_real), m_destroyed(io_destroyed), m_refuses(in_refuses)
        {
        }

        ~CountingStreamConverter() override { ++m_destroyed; }

        vireo_int32 SetSource(const unsigned char* in_buffer, vireo_int32 in_length) override
        {
            return m_real->SetSource(in_buffer, in_length);
        }

        vireo_int32 SetTarget(unsigned char* in_buffer, vireo_int32 in_length) override
        {
            return m_real->SetTarget(in_buffer, in_length);
        }

        bool CanConvert(EncodingType in_source, EncodingType in_target) override
        {
            // A refusal does not ask the real converter, so the pair is turned down even though
            // that one could convert it.
            return !m_refuses && m_real->CanConvert(in_source, in_target);
        }

        vireo_int32 Convert(bool in_flush) override { return m_real->Convert(in_flush); }

        bool HasTargetDataLeft() override { return m_real->HasTargetDataLeft(); }

        void ReInitialize() override
        {
            ++m_reinitialized;
            m_real->ReInitialize();
        }

        bool HasUnflushedData() const override { return m_real->HasUnflushedData(); }

        int m_reinitialized = 0;

    private:
        AutoPtr<IWStreamConverter> m_real;
        int& m_destroyed;
        bool m_refuses;
    };

    // The exact class checked for GENERAL. Casting to it gives access to the functor, and through
    // that to the stream converter it holds.
    typedef SqlToCBulkConverter<CharToFromWCharCvtFunctor, false> GeneralConverter;

    // The general converter makes its stream converter on its first
    // conversion, keeps it for the next values, replaces one that cannot
    // convert its pair and frees what it holds when it goes, after the
    // factory that made it.
    TEST_F(CharacterBulkTest, TheGeneralConverterOwnsOneStreamConverter)
    {
        // Four code units, since the emoji is a surrogate pair, so 8 bytes. They are passed on as
        // UTF-16LE, which is right where char16_t is stored in little-endian order.
        const std::u16string text = u"a\U0001F600b";
        const vireo_int32 length = static_cast<vireo_int32>(2 * text.size());
        const Bytes expected = IcuConvert("UTF-16LE", "UTF-16BE", Bytes(reinterpret_cast<const char*>(text.data()), length));
        const BulkConversionTestHelpers::RepeatedValueSegment threeRows(text.data(), length, 3);
        TypedDataTestFakes::RecordingBulkListener listener;
        SQLLEN slots[3] = {};
        std::vector<unsigned char> buffer(3 * 16, GUARD);
        // The buffer is refilled with guard bytes before each run, so a run that wrote nothing
        // could not pass on the output of the one before.
        const auto convert = [&](ISqlToCBulkConverter& io_converter) {
            std::fill(buffer.begin(), buffer.end(), GUARD);
            EXPECT_EQ(3u, io_converter.Convert(threeRows, buffer.data(), 16, 16, slots, sizeof(SQLLEN), listener));
            for (int row = 0; row < 3; ++row)
            {
                EXPECT_EQ(static_cast<SQLLEN>(expected.size()), slots[row]);
                EXPECT_EQ(VireoTest::ToHex(expected), Hex(buffer.data() + 16 * row, expected.size()));
            }
        };

        // Never converted: nothing was made, so there is nothing to free.
        AutoPtr<ISqlToCBulkConverter> idle = Make(ENC_UTF16_LE, ENC_UTF16_BE, 16);
        ASSERT_TRUE(IsKind(*idle, GENERAL, 0, ENC_UTF16_LE, ENC_UTF16_BE));
        // A cast to a reference throws when the class is another one, so the empty slot seen here
        // surely belongs to a general converter.
        EXPECT_TRUE(dynamic_cast<GeneralConverter&>(*idle).GetFunctor().m_streamConverter.IsNull());
        idle.Reset(nullptr);

        // The first segment makes one; later values reuse it.
        AutoPtr<ISqlToCBulkConverter> converter = Make(ENC_UTF16_LE, ENC_UTF16_BE, 16);
        // A reference into the converter's own functor, valid until that converter is freed.
        AutoPtr<IWStreamConverter>& slot = dynamic_cast<GeneralConverter&>(*converter).GetFunctor().m_streamConverter;
        convert(*converter);
        ASSERT_FALSE(slot.IsNull());
        int destroyed = 0;
        // Relinquish empties the slot without freeing its object, which the wrapper then owns. The
        // following Reset therefore hands the wrapper over without freeing the real converter.
        CountingStreamConverter* counting = new CountingStreamConverter(slot.Relinquish(), destroyed);
        slot.Reset(counting);
        // The factory goes before the next conversion, so the converter must work without it.
        m_factory.Reset(nullptr);
        convert(*converter);
        EXPECT_EQ(counting, slot.Get());
        // Three rows give three calls: the stream converter is made ready again for each value,
        // including the first value of a new segment.
        EXPECT_EQ(3, counting->m_reinitialized);
        EXPECT_EQ(0, destroyed);
        // This frees the wrapper too, so counting and slot must not be used from here on.
        converter.Reset(nullptr);
        EXPECT_EQ(1, destroyed);

        // One that cannot convert the pair is freed and replaced by the first
        // value.
        m_factory = InitializeRURDefaultSqlToCBulkConverterFactory_CharToFloat(*m_connection);
        // Make works through m_factory, which was emptied above and had to be filled again first.
        converter = Make(ENC_UTF16_LE, ENC_UTF16_BE, 16);
        AutoPtr<IWStreamConverter>& refusedSlot =
            dynamic_cast<GeneralConverter&>(*converter).GetFunctor().m_streamConverter;
        destroyed = 0;
        AutoPtr<ISqlToCBulkConverter> donor = Make(ENC_UTF16_LE, ENC_UTF16_BE, 16);
        // A stream converter appears with the first conversion, so the donor has to convert once
        // before there is one to take from it.
        convert(*donor);
        refusedSlot.Reset(new CountingStreamConverter(
            dynamic_cast<GeneralConverter&>(*donor).GetFunctor().m_streamConverter.Relinquish(), destroyed, true));
        // The output is checked here as well, so the replacement must happen before the first row
        // is converted, not after a failed attempt.
        convert(*converter);
        EXPECT_EQ(1, destroyed);
        // An empty slot would also give null in the cast below, so this has to be ruled out first.
        ASSERT_FALSE(refusedSlot.IsNull());
        EXPECT_EQ(nullptr, dynamic_cast<CountingStreamConverter*>(refusedSlot.Get()));
    }

    // Counts the converters of a test wrapper that are alive.
    int s_liveCountedConverters = 0;

    // Derives from the real bulk converter and adds nothing but the count. It is a template over
    // the functor because the selector's wrapper supplies the functor for the pair it found.
    template <typename F>
    class CountedConverter : public SqlToCBulkConverter<F, false>
    {
    public:
        CountedConverter() { ++s_liveCountedConverters; }

        // The destructor is virtual, so freeing a converter through its interface pointer still
        // lowers the count.
        ~CountedConverter() override { --s_liveCountedConverters; }
    };

    // The selector allocates the converter of the pair it was asked for and
    // then runs the functor's checks of the two metadata; when one fails,
    // that converter is freed before the failure leaves the selector.
    TEST_F(CharacterBulkTest, AFailedPairCheckLeavesNoConverter)
    {
        struct Case
        {
            EncodingType m_sqlEncoding;
            EncodingType m_cEncoding;
            const char* m_failure; // null: the pair is made
        };
        // The selector is asked for UTF-8 to UTF-16LE in every case; the encodings here go into
        // the metadata. In the third case both differ, and the expected text is the source's, so
        // the source is checked first.
        const Case cases[] = {
            {ENC_LATIN1, ENC_UTF16_LE, "in_sqlMetadata.GetEncoding() == SourceEnc"},
            {ENC_UTF8, ENC_UTF16_BE, "in_cMetadata.GetEncoding() == TargetEnc"},
            {ENC_UTF16_LE, ENC_UTF8, "in_sqlMetadata.GetEncoding() == SourceEnc"},
            {ENC_UTF8, ENC_UTF16_LE, nullptr},
        };
        std::unique_ptr<SqlTypeMetadata> sqlMetadata = Sql(ZUZ_SQL_VARCHAR);
        AutoPtr<SqlCTypeMetadata> cMetadata = C(SQL_C_WCHAR);
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::to_string(c.m_sqlEncoding) + " " + std::to_string(c.m_cEncoding));
            sqlMetadata->SetEncoding(c.m_sqlEncoding);
            cMetadata->SetEncoding(c.m_cEncoding);
            // A failed check leaves the lambda before the assignment, so the pointers keep this
            // null.
            ISqlToCBulkConverter* counted = nullptr;
            ISqlToCBulkConverter* bulk = nullptr;
            const std::string countedText = TypedDataTestHelpers::AssertionText([&] {
                // The typed null is the answer for a pair the selector does not know, and it also
                // sets the type of the result.
                counted = AttemptToInvokeFunctorForOptimizedConverterPair(
                    ENC_UTF8, ENC_UTF16_LE, static_cast<ISqlToCBulkConverter*>(nullptr),
                    Vireo::Support::Impl::CreateOptimizedSqlToCEncodingConverterWrapper<CountedConverter>(), *sqlMetadata,
                    *cMetadata);
            });
            // The bulk builders' own converter class: the leak check of a
            // sanitizer build sees whether it was freed.
            const std::string bulkText = TypedDataTestHelpers::AssertionText([&] {
                bulk = AttemptToInvokeFunctorForOptimizedConverterPair(
                    ENC_UTF8, ENC_UTF16_LE, static_cast<ISqlToCBulkConverter*>(nullptr),
                    Vireo::Support::Impl::CreateOptimizedSqlToCEncodingConverterWrapper<
                        Vireo::RUR::Impl::RURSqlToCBulkConverterWrapperMap::Converter>(),
                    *sqlMetadata, *cMetadata);
            });
            // The results get owners before anything is checked, so they are freed at the end of
            // each round and the live count is back at 0 for the next case.
            AutoPtr<ISqlToCBulkConverter> countedOwner(counted);
            AutoPtr<ISqlToCBulkConverter> bulkOwner(bulk);
            if (nullptr == c.m_failure)
            {
                EXPECT_EQ("no assertion", countedText);
                EXPECT_EQ("no assertion", bulkText);
                EXPECT_EQ(1, s_liveCountedConverters);
                EXPECT_EQ(typeid(SqlToCBulkConverter<OptimizedSqlToCEncodingConverter<ENC_UTF8, ENC_UTF16_LE>, false>),
                          typeid(*bulk));
            }
            else
            {
                for (const std::string& text : {countedText, bulkText})
                {
                    EXPECT_NE(std::string::npos, text.find("Assertion Failed at OptimizedSqlToCEncodingConverter:"))
                        << text;
                    EXPECT_NE(std::string::npos, text.find(c.m_failure)) << text;
                }
                EXPECT_EQ(nullptr, counted);
                EXPECT_EQ(nullptr, bulk);
                EXPECT_EQ(0, s_liveCountedConverters);
            }
        }
        // The last case makes a converter, so this also shows that its owner freed it.
        EXPECT_EQ(0, s_liveCountedConverters);
    }

    // The classes of the single-value and the bulk converter over a functor.
    template <typename F>
    std::pair<const std::type_info*, const std::type_info*> ClassesOver()
    {
        // Objects returned by typeid live until the program ends, so keeping their addresses is
        // fine. Compare the objects and not the pointers, as equal types need not share an
        // address.
        return std::make_pair(&typeid(QixSqlToCConverter<F>), &typeid(SqlToCBulkConverter<F, false>));
    }

    struct OptimizedClasses
    {
        template <EncodingType S, EncodingType T>
        std::pair<const std::type_info*, const std::type_info*> operator()() const
        {
            return ClassesOver<OptimizedSqlToCEncodingConverter<S, T>>();
        }
    };

    // Single values and bulk conversion choose one and the same functor for
    // every pair of encodings, codes outside the catalogue included.
    TEST_F(CharacterBulkTest, SingleValuesAndBulkChooseTheSameFunctor)
    {
        // The loops cross this list with itself, 17 codes on each side and so 289 pairs, equal
        // ones included.
        const int encodings[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 66, 84, 96, 97, 140, 141, 200, -1};
        // The functors that do not depend on a particular pair of encodings. An optimized functor
        // has its own class for each pair and is looked up through the selector instead.
        const std::vector<std::pair<const std::type_info*, const std::type_info*>> fixed = {
            ClassesOver<CharToCharIdentEncCvtFunctor<1>>(), ClassesOver<CharToCharIdentEncCvtFunctor<2>>(),
            ClassesOver<CharToCharIdentEncCvtFunctor<4>>(), ClassesOver<CharToFromWCharCvtFunctor>()};
        SqlDataFactory dataFactory;
        SqlConverterFactory singleValueFactory;
        TypedDataTestFakes::RecordingWarningListener listener;
        for (int source : encodings)
        {
            for (int target : encodings)
            {
                SCOPED_TRACE(std::to_string(source) + " to " + std::to_string(target));
                std::unique_ptr<SqlTypeMetadata> sqlMetadata = Sql(ZUZ_SQL_VARCHAR);
                sqlMetadata->SetEncoding(static_cast<EncodingType>(source));
                // The value is never filled in and nothing is converted; the classes of the two
                // converters are all that matters here.
                AutoPtr<SqlData> value = dataFactory.CreateNewSqlData(*sqlMetadata);
                SqlCData buffer(*m_connection->GetSqlCTypeMetadataFactory(), SQL_C_CHAR);
                buffer.GetMetadata()->SetEncoding(static_cast<EncodingType>(target));
                buffer.GetMetadata()->SetOctetLength(64);
                AutoPtr<ISqlToCConverter> single =
                    singleValueFactory.CreateNewSqlToCConverter(*value, buffer, &listener);
                AutoPtr<ISqlToCBulkConverter> bulk =
                    Make(static_cast<EncodingType>(source), static_cast<EncodingType>(target), 64);
                ASSERT_FALSE(single.IsNull());
                ASSERT_FALSE(bulk.IsNull());
                const ISqlToCBulkConverter& bulkConverter = *bulk;
                const ISqlToCConverter& singleConverter = *single;

                // The first candidate is the optimized functor of this pair, or two nulls when the
                // selector has none.
                std::pair<const std::type_info*, const std::type_info*> classes =
                    AttemptToInvokeFunctorForOptimizedConverterPair(
                        static_cast<EncodingType>(source), static_cast<EncodingType>(target),
                        std::pair<const std::type_info*, const std::type_info*>(nullptr, nullptr),
                        OptimizedClasses());
                for (const auto& candidate : fixed)
                {
                    // A bulk converter built on one of the fixed functors replaces that candidate.
                    // The bulk side thus settles which functor is expected, and the single-value
                    // side is measured against it.
                    if (*candidate.second == typeid(bulkConverter))
                    {
                        classes = candidate;
                    }
                }
                // Null means the bulk converter is on no fixed functor and the selector does not
                // know the pair. The lines below dereference both pointers, so the test has to
                // stop here.
                ASSERT_NE(nullptr, classes.second);
                EXPECT_EQ(*classes.second, typeid(bulkConverter));
                EXPECT_EQ(*classes.first, typeid(singleConverter));
            }
        }
    }
}
