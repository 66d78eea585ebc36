/*
 * Works out, at compile time, which state each SQL-to-C conversion needs and copies that state
 * into a new converter. SHAPE_CELLS gives rectangles of type pairs a shape number, MakeShapeTable
 * spreads them into SHAPE_TABLE, and GetShape looks a pair up. The number then indexes
 * SHAPE_FIELDS, whose bit mask becomes the Fields argument of CopyState. CopyState stores lengths,
 * encodings, precisions and scale first and the conversion flags last, through ClearFlags and
 * ReadFlags. A functor must have a member for each bit that its shape copies, or the builder of
 * that pair does not compile.
 */
#ifndef VIREO_SUPPORT_SQLTOCBUILDERSHAPES_H
#define VIREO_SUPPORT_SQLTOCBUILDERSHAPES_H

#include "Support/IConversionFlagsSource.h"
#include "Support/SqlCTypeMetadata.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/ConversionFunctors/SqlToCFunctor.h"
#include "Support/VireoTypes.h"
#include "Support/ZUZType.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace Support
{
namespace SqlToCShapes
{
    // The state a default builder copies into a functor, one bit per field
    // (or per group of flags read together).
    enum Field : vireo_uint32
    {
        // The bits combine by OR and CopyState tests them by AND. Shape 5 is 1 | 2 = 3, so its
        // functor gets a target length and a target encoding and nothing else.
        TARGET_LENGTH = 1u << 0,
        // Fills the same functor member as TARGET_ENCODING_DM, so a shape lists at most one of the
        // two. With both, the driver manager's encoding would win, because it is stored later.
        TARGET_ENCODING_C = 1u << 1,  // the buffer's own encoding
        TARGET_ENCODING_DM = 1u << 2, // the driver manager's encoding
        SOURCE_ENCODING = 1u << 3,
        // Shares m_leadingPrecision with LEADING_PRECISION_SQL. No shape lists both, as the second
        // store would replace the first.
        LEADING_PRECISION_C = 1u << 4,
        LEADING_PRECISION_SQL = 1u << 5,
        // Needed when both sides are intervals: shape 22 puts the C precision in
        // m_leadingPrecision and the SQL one in a member of its own.
        SOURCE_LEADING_PRECISION = 1u << 6,
        SOURCE_PRECISION = 1u << 7,
        TARGET_PRECISION = 1u << 8,
        TARGET_SCALE = 1u << 9,
        NUMERIC_FLAGS = 1u << 10,    // keep leading zero, then truncate zero
        // This bit and TIMESTAMP_FRACTION end in the same member, m_keepZeroFraction, but put
        // different questions to the flags source, so they cannot be merged.
        TIME_FRACTION = 1u << 11,    // keep a time's zero fraction
        TIMESTAMP_FRACTION = 1u << 12, // keep a timestamp's zero fraction
        PAD_LEADING_FIELD = 1u << 13,
        // Describes the functors of shapes 12 and 13. There is nothing to copy for it, so
        // CopyState has no step that tests it.
        INTERVAL_PARSER = 1u << 14   // the functor owns a parser of its own
    };

    // The highest shape number. Raise it together with a new row in SHAPE_FIELDS: a row too many
    // does not compile, but a row too few is filled with 0 and the last shape would silently copy
    // nothing.
    const int SHAPE_COUNT = 32;

    // What each shape copies; index 0 is "no default builder".
    constexpr vireo_uint32 SHAPE_FIELDS[SHAPE_COUNT + 1] = {
        0,
        0,                                                              // 1 stateless
        0,                                                              // 2
        TARGET_LENGTH,                                                  // 3
        TARGET_LENGTH,                                                  // 4
        TARGET_LENGTH | TARGET_ENCODING_C,                              // 5
        TARGET_LENGTH | TARGET_ENCODING_DM,                             // 6
        TARGET_ENCODING_C,                                              // 7
        TARGET_ENCODING_C | NUMERIC_FLAGS,                              // 8
        NUMERIC_FLAGS,                                                  // 9
        LEADING_PRECISION_C,                                            // 10
        LEADING_PRECISION_C | TARGET_PRECISION,                         // 11
        LEADING_PRECISION_C | TARGET_PRECISION | INTERVAL_PARSER,       // 12
        SOURCE_ENCODING | LEADING_PRECISION_C | TARGET_PRECISION | INTERVAL_PARSER, // 13
        SOURCE_ENCODING,                                                // 14
        TARGET_PRECISION,                                               // 15
        SOURCE_ENCODING | TARGET_PRECISION,                             // 16
        TARGET_PRECISION | TARGET_SCALE,                                // 17
        SOURCE_PRECISION | TARGET_PRECISION | TARGET_SCALE,             // 18
        SOURCE_ENCODING | SOURCE_PRECISION | TARGET_PRECISION | TARGET_SCALE, // 19
        SOURCE_PRECISION | TARGET_PRECISION | TARGET_SCALE,             // 20
        LEADING_PRECISION_SQL | TARGET_PRECISION | TARGET_SCALE,        // 21
        SOURCE_LEADING_PRECISION | LEADING_PRECISION_C | SOURCE_PRECISION | TARGET_PRECISION, // 22
        LEADING_PRECISION_SQL | TARGET_LENGTH | PAD_LEADING_FIELD,      // 23
        LEADING_PRECISION_SQL | TARGET_LENGTH | TARGET_ENCODING_DM | PAD_LEADING_FIELD, // 24
        LEADING_PRECISION_SQL | SOURCE_PRECISION | TARGET_LENGTH | PAD_LEADING_FIELD, // 25
        LEADING_PRECISION_SQL | SOURCE_PRECISION | TARGET_LENGTH | TARGET_ENCODING_DM |
            PAD_LEADING_FIELD,                                          // 26
        SOURCE_PRECISION | TARGET_PRECISION,                            // 27
        SOURCE_PRECISION | TARGET_PRECISION,                            // 28
        SOURCE_PRECISION | TARGET_PRECISION | TIME_FRACTION,            // 29
        SOURCE_PRECISION | TARGET_PRECISION | TARGET_ENCODING_C | TIME_FRACTION, // 30
        SOURCE_PRECISION | TARGET_PRECISION | TIMESTAMP_FRACTION,       // 31
        SOURCE_PRECISION | TARGET_ENCODING_C | TIMESTAMP_FRACTION,      // 32
    };

    // A rectangle of cells (SQL rows by C columns, both inclusive) that share
    // one shape.
    struct Cells
    {
        // Two shapes may copy the same fields, as 1 and 2 or 3 and 4 do. They then differ only in
        // the kind of functor they describe, and CopyState treats them alike.
        vireo_uint8 m_shape;
        // The bounds are type codes used directly as table indexes. A single row or column has
        // equal first and last values, as in {9, 49, 50, 0, 0}, which covers two rows of column 0.
        vireo_uint8 m_sqlFirst;
        vireo_uint8 m_sqlLast;
        vireo_uint8 m_cFirst;
        vireo_uint8 m_cLast;
    };

    // Every default cell of the SQL-to-C table with its shape. The character
    // cells (SQL 39-44 into C 0 and 2) have no default builder.
    constexpr Cells SHAPE_CELLS[] = {
        // 1: stateless
        {1, 45, 45, 1, 1}, {1, 45, 45, 22, 24}, {1, 45, 45, 26, 27}, {1, 45, 45, 29, 29},
        {1, 45, 45, 33, 33},
        {1, 49, 50, 1, 1}, {1, 49, 50, 5, 17}, {1, 49, 50, 22, 24}, {1, 49, 50, 26, 27},
        {1, 49, 50, 29, 29}, {1, 49, 50, 33, 33},
        {1, 51, 51, 1, 1}, {1, 51, 51, 5, 5}, {1, 51, 51, 8, 8}, {1, 51, 51, 10, 10},
        {1, 51, 51, 12, 13}, {1, 51, 51, 15, 17},
        {1, 52, 52, 1, 1}, {1, 52, 52, 6, 17},
        {1, 53, 53, 1, 1}, {1, 53, 53, 8, 8}, {1, 53, 53, 10, 10}, {1, 53, 53, 12, 13},
        {1, 53, 53, 15, 17},
        {1, 54, 54, 1, 1}, {1, 54, 54, 8, 9}, {1, 54, 54, 11, 11}, {1, 54, 54, 13, 17},
        {1, 55, 55, 1, 1}, {1, 55, 55, 8, 8}, {1, 55, 55, 13, 13}, {1, 55, 55, 15, 17},
        {1, 56, 56, 1, 1}, {1, 56, 56, 8, 9}, {1, 56, 56, 14, 14}, {1, 56, 56, 16, 17},
        {1, 57, 57, 1, 1}, {1, 57, 57, 8, 8}, {1, 57, 57, 16, 17},
        {1, 58, 58, 1, 1}, {1, 58, 58, 9, 9}, {1, 58, 58, 16, 17},
        // the day-time C intervals without a single field, common to 51-58
        {1, 51, 58, 22, 24}, {1, 51, 58, 26, 27}, {1, 51, 54, 29, 29}, {1, 56, 58, 29, 29},
        {1, 51, 58, 33, 33},
        {1, 59, 61, 0, 1}, {1, 59, 61, 5, 17}, {1, 59, 61, 22, 24}, {1, 59, 61, 26, 27},
        {1, 59, 61, 29, 29}, {1, 59, 61, 33, 33},
        {1, 62, 62, 18, 18}, {1, 78, 78, 34, 34},
        // 2: polymorphic without state
        {2, 39, 39, 1, 1}, {2, 39, 39, 5, 19}, {2, 39, 39, 34, 34},
        {2, 41, 41, 1, 1}, {2, 41, 41, 5, 19}, {2, 41, 41, 34, 34},
        {2, 40, 40, 1, 1}, {2, 40, 40, 5, 14}, {2, 40, 40, 16, 19}, {2, 40, 40, 34, 34},
        {2, 51, 51, 6, 7}, {2, 51, 51, 9, 9}, {2, 51, 51, 11, 11}, {2, 51, 51, 14, 14},
        {2, 52, 52, 5, 5},
        {2, 53, 53, 5, 7}, {2, 53, 53, 9, 9}, {2, 53, 53, 11, 11}, {2, 53, 53, 14, 14},
        {2, 54, 54, 5, 7}, {2, 54, 54, 10, 10}, {2, 54, 54, 12, 12},
        {2, 55, 55, 5, 7}, {2, 55, 55, 9, 12}, {2, 55, 55, 14, 14},
        {2, 56, 56, 5, 7}, {2, 56, 56, 10, 13}, {2, 56, 56, 15, 15},
        {2, 57, 57, 5, 7}, {2, 57, 57, 9, 15},
        {2, 58, 58, 5, 8}, {2, 58, 58, 10, 15},
        {2, 62, 62, 0, 0}, {2, 62, 62, 20, 20}, {2, 64, 64, 18, 19},
        // 3: the target length
        {3, 39, 44, 3, 3}, {3, 49, 50, 3, 3}, {3, 59, 77, 3, 3},
        {3, 46, 48, 0, 0}, {3, 46, 48, 3, 3}, {3, 51, 58, 0, 0}, {3, 51, 58, 3, 3},
        {3, 78, 78, 0, 0}, {3, 78, 78, 3, 3},
        // 4: the target length, polymorphic
        {4, 45, 45, 0, 0}, {4, 45, 45, 3, 17},
        {4, 65, 65, 5, 15}, {4, 69, 69, 5, 15}, {4, 74, 76, 5, 15},
        {4, 72, 72, 5, 6}, {4, 72, 72, 8, 15},
        // 5 to 9: into WCHAR and numbers into CHAR
        {5, 51, 58, 2, 2},
        {6, 45, 48, 2, 2}, {6, 78, 78, 2, 2},
        {7, 59, 62, 2, 2},
        {8, 49, 50, 2, 2},
        {9, 49, 50, 0, 0},
        // 10, 11: numbers into single-field C intervals
        {10, 51, 58, 21, 21}, {10, 51, 58, 25, 25}, {10, 51, 58, 28, 28}, {10, 51, 58, 30, 32},
        {11, 45, 45, 21, 21}, {11, 45, 45, 25, 25}, {11, 45, 45, 28, 28}, {11, 45, 45, 30, 32},
        {11, 49, 50, 21, 21}, {11, 49, 50, 25, 25}, {11, 49, 50, 28, 28}, {11, 49, 50, 30, 32},
        {11, 59, 61, 21, 21}, {11, 59, 61, 25, 25}, {11, 59, 61, 28, 28}, {11, 59, 61, 30, 32},
        // 12 to 16, 18, 19: character data into intervals and other C types
        {12, 39, 41, 21, 33},
        {13, 42, 44, 21, 33},
        {14, 42, 44, 1, 1}, {14, 42, 44, 5, 14}, {14, 42, 44, 16, 19}, {14, 42, 44, 34, 34},
        {15, 39, 41, 20, 20},
        {16, 42, 44, 20, 20},
        // 17 to 21: into C NUMERIC
        {17, 51, 61, 4, 4},
        {18, 39, 41, 4, 4}, {18, 49, 50, 4, 4},
        {19, 42, 44, 4, 4},
        {20, 75, 75, 4, 4},
        {21, 65, 65, 4, 4}, {21, 69, 69, 4, 4}, {21, 72, 72, 4, 4}, {21, 74, 74, 4, 4},
        {21, 76, 76, 4, 4},
        // 22: intervals into intervals of the same kind
        {22, 65, 73, 21, 29}, {22, 65, 73, 31, 31}, {22, 75, 75, 21, 29}, {22, 75, 75, 31, 31},
        {22, 74, 74, 30, 30}, {22, 74, 74, 32, 33}, {22, 76, 77, 30, 30}, {22, 76, 77, 32, 33},
        // 23 to 26: intervals into text
        {23, 65, 67, 0, 0}, {23, 69, 70, 0, 0}, {23, 72, 72, 0, 0}, {23, 74, 74, 0, 0},
        {23, 76, 77, 0, 0},
        {24, 65, 67, 2, 2}, {24, 69, 70, 2, 2}, {24, 72, 72, 2, 2}, {24, 74, 74, 2, 2},
        {24, 76, 77, 2, 2},
        {25, 68, 68, 0, 0}, {25, 71, 71, 0, 0}, {25, 73, 73, 0, 0}, {25, 75, 75, 0, 0},
        {26, 68, 68, 2, 2}, {26, 71, 71, 2, 2}, {26, 73, 73, 2, 2}, {26, 75, 75, 2, 2},
        // 27 to 32: times and timestamps
        {27, 63, 63, 19, 20},
        {28, 64, 64, 20, 20},
        {29, 63, 63, 0, 0},
        {30, 63, 63, 2, 2},
        {31, 64, 64, 0, 0},
        {32, 64, 64, 2, 2},
    };

    // The shape of every (SQL row, C column) cell; 0 for no default builder.
    struct ShapeTable
    {
        // Rows and columns have the same size because SQL and C codes both index it unshifted. The
        // + 1 makes ZUZ_SQL_CUSTOM itself a valid index.
        vireo_uint8 m_shapes[ZUZ_SQL_CUSTOM + 1][ZUZ_SQL_CUSTOM + 1];
    };

    // Runs during compilation, so a rectangle reaching past the table is a compile error there and
    // not a stray write at run time.
    constexpr ShapeTable MakeShapeTable()
    {
        // The empty braces set every cell to 0, which is what marks a pair without a default
        // builder.
        ShapeTable table{};
        for (const Cells& cells : SHAPE_CELLS)
        {
            // Both loops use <= because the bounds are inclusive. {5, 51, 58, 2, 2} therefore
            // fills eight cells, rows 51 to 58 of column 2.
            for (int sqlType = cells.m_sqlFirst; sqlType <= cells.m_sqlLast; ++sqlType)
            {
                for (int cType = cells.m_cFirst; cType <= cells.m_cLast; ++cType)
                {
                    // Where rectangles overlap the later one in SHAPE_CELLS wins without a
                    // warning, so a new rectangle must not cover cells that belong to another
                    // shape.
                    table.m_shapes[sqlType][cType] = cells.m_shape;
                }
            }
        }
        return table;
    }

    // Being constexpr, it lets a builder use a looked-up shape as a template argument.
    constexpr ShapeTable SHAPE_TABLE = MakeShapeTable();

    // Both codes must lie between 0 and ZUZ_SQL_CUSTOM. For example (49, 2) falls in {8, 49, 50,
    // 2, 2} and gives 8, whose fields are 2 | 1024 = 1026: the C encoding and the numeric flags.
    constexpr int GetShape(int in_sqlType, int in_cType)
    {
        return SHAPE_TABLE.m_shapes[in_sqlType][in_cType];
    }

    // Reads the shape's flags from one source, in the order the fields are
    // listed. The pad flag belongs to the converter, the others to its
    // functor.
    template <vireo_uint32 Fields, typename Converter>
    void ReadFlags(Converter& io_converter, IConversionFlagsSource& in_flags)
    {
        // The test has to be if constexpr: a functor outside shapes 8 and 9 need not have these
        // members, and an ordinary if would still compile the assignments.
        if constexpr (0 != (Fields & NUMERIC_FLAGS))
        {
            // Assigns the answer whether it is true or false, so a second call with another source
            // replaces the first result entirely and does not merge with it.
            io_converter.GetFunctor().m_keepLeadingZero =
                in_flags.ShouldNumericToStringKeepLeadingZero();
            io_converter.GetFunctor().m_truncateZero = in_flags.ShouldNumericToStringTruncateZero();
        }
        if constexpr (0 != (Fields & PAD_LEADING_FIELD))
        {
            io_converter.SetPaddingIntervalLeadingField(in_flags.IsPaddingIntervalLeadingField());
        }
        if constexpr (0 != (Fields & TIME_FRACTION))
        {
            io_converter.GetFunctor().m_keepZeroFraction = in_flags.IsKeepTimeZeroFraction();
        }
        if constexpr (0 != (Fields & TIMESTAMP_FRACTION))
        {
            io_converter.GetFunctor().m_keepZeroFraction = in_flags.IsKeepTimestampZeroFraction();
        }
    }

    template <vireo_uint32 Fields, typename Converter>
    void ClearFlags(Converter& io_converter)
    {
        // Tests the same bits as ReadFlags, so that each flag a source could set has a defined
        // value even when no source exists.
        if constexpr (0 != (Fields & NUMERIC_FLAGS))
        {
            io_converter.GetFunctor().m_keepLeadingZero = false;
            io_converter.GetFunctor().m_truncateZero = false;
        }
        if constexpr (0 != (Fields & PAD_LEADING_FIELD))
        {
            io_converter.SetPaddingIntervalLeadingField(false);
        }
        // One test serves both fraction bits, since clearing needs only the shared member and not
        // the question that fills it.
        if constexpr (0 != (Fields & (TIME_FRACTION | TIMESTAMP_FRACTION)))
        {
            io_converter.GetFunctor().m_keepZeroFraction = false;
        }
    }

    // The one body of every default builder: copies into a new converter's
    // functor what the shape lists. The metadata's own flags come first and
    // the factory's flags source, when there is one, has the last word; with
    // neither every flag stays off.
    template <vireo_uint32 Fields, typename Converter>
    void CopyState(Converter& io_converter, const SqlTypeMetadata& in_sqlMetadata,
                   const SqlCTypeMetadata& in_cMetadata, IConversionFlagsSource* in_flags)
    {
        // Bound by reference so that the assignments reach the converter's own functor. Shapes
        // with no fields discard every use of it, hence the cast to void below.
        auto& functor = io_converter.GetFunctor();
        (void)functor;
        if constexpr (0 != (Fields & TARGET_LENGTH))
        {
            // Takes the capacity from the C description as it is now; a converter built earlier
            // does not see a later change of that description.
            functor.m_targetLength = GetSqlToCCapacity(in_cMetadata);
        }
        if constexpr (0 != (Fields & TARGET_ENCODING_C))
        {
            functor.m_targetEncoding = in_cMetadata.GetEncoding();
        }
        if constexpr (0 != (Fields & TARGET_ENCODING_DM))
        {
            // Asks the driver manager setting and not the C description, unlike the step above.
            // Shapes 6, 24 and 26 need this for their wide text.
            functor.m_targetEncoding = vireo_wstring::GetDriverManagerEncoding();
        }
        if constexpr (0 != (Fields & SOURCE_ENCODING))
        {
            functor.m_sourceEncoding = in_sqlMetadata.GetEncoding();
        }
        if constexpr (0 != (Fields & LEADING_PRECISION_C))
        {
            functor.m_leadingPrecision = in_cMetadata.GetIntervalPrecision();
        }
        if constexpr (0 != (Fields & LEADING_PRECISION_SQL))
        {
            // The leading precision comes from the SQL side here because the C side of shapes 21
            // and 23 to 26 is a number or text, not an interval.
            functor.m_leadingPrecision = in_sqlMetadata.GetIntervalPrecision();
        }
        if constexpr (0 != (Fields & SOURCE_LEADING_PRECISION))
        {
            functor.m_sourceLeadingPrecision = in_sqlMetadata.GetIntervalPrecision();
        }
        if constexpr (0 != (Fields & SOURCE_PRECISION))
        {
            // Source and target precision have separate members, so shapes such as 18 and 27 can
            // give the functor both.
            functor.m_sourcePrecision = in_sqlMetadata.GetPrecision();
        }
        if constexpr (0 != (Fields & TARGET_PRECISION))
        {
            functor.m_targetPrecision = in_cMetadata.GetPrecision();
        }
        if constexpr (0 != (Fields & TARGET_SCALE))
        {
            // Listed only by shapes 17 to 21, the cells that fill C NUMERIC, and there always
            // beside the target precision.
            functor.m_targetScale = in_cMetadata.GetScale();
        }
        // The outer test keeps converters without flags from asking the metadata for a flags
        // source at all.
        if constexpr (0 != (Fields & (NUMERIC_FLAGS | PAD_LEADING_FIELD | TIME_FRACTION |
                                      TIMESTAMP_FRACTION)))
        {
            // Must come before both reads, or it would wipe out what they stored.
            ClearFlags<Fields>(io_converter);
            // May be null, in which case the cleared values stand until the factory's source is
            // read.
            IConversionFlagsSource* metadataFlags = in_sqlMetadata.GetConversionFlagsSource();
            if (nullptr != metadataFlags)
            {
                ReadFlags<Fields>(io_converter, *metadataFlags);
            }
            // Read last so that it overrides. If the metadata's source answers true for truncating
            // zeros and this one false, the functor ends with false.
            if (nullptr != in_flags)
            {
                ReadFlags<Fields>(io_converter, *in_flags);
            }
        }
    }
}
}
}

#endif
