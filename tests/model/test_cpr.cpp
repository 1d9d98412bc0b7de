// Airborne CPR: the zone count, a published even/odd pair, and round trips
// at the zone edges, near the poles and across the 180th meridian.
#include "model/cpr.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Angular difference of two longitudes, degrees, 0..180.
double LonError(double a, double b) {
    double d = std::fmod(std::fabs(a - b), 360.0);
    return d > 180.0 ? 360.0 - d : d;
}

} // namespace

TEST(CprZones, PublishedTransitionLatitudes) {
    struct Case {
        double lat;
        int zones;
    };
    const Case cases[] = {{0.0, 59},      {10.4704, 59}, {10.4705, 58}, {14.8281, 58},
                          {14.8282, 57},  {18.1862, 57}, {18.1863, 56}, {86.5353, 3},
                          {86.5354, 2},   {87.0, 2},     {87.0001, 1},  {90.0, 1},
                          {-10.4705, 58}, {-87.0, 2},    {-89.9, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(CprZones(c.lat), c.zones) << c.lat;
}

TEST(CprZones, FallOneAtATimeFromTheEquatorToThePole) {
    int last = CprZones(0.0);
    for (double lat = 0.0; lat <= 90.0; lat += 0.001) {
        int n = CprZones(lat);
        EXPECT_TRUE(n == last || n == last - 1) << lat;
        EXPECT_EQ(CprZones(-lat), n) << lat;
        last = n;
    }
    EXPECT_EQ(last, 1);
}

// The worked pair of the published Mode S decoding guide: even fields
// 93000/51372 received after odd fields 74158/50194.
TEST(CprDecode, PublishedEvenOddPair) {
    double lat = 0, lon = 0;
    ASSERT_TRUE(CprDecodeAirborne({93000, 51372}, {74158, 50194}, 0, &lat, &lon));
    EXPECT_NEAR(lat, 52.2572021484375, 1e-9);
    EXPECT_NEAR(lon, 3.91937255859375, 1e-9);
    CprFields back = CprEncodeAirborne(lat, lon, 0);
    EXPECT_EQ(back.lat, 93000u);
    EXPECT_EQ(back.lon, 51372u);
}

// Encodes one position in both formats and decodes the pair both ways. A
// pair whose two latitudes (each within half a field step of lat) fall in
// different longitude-zone counts cannot be decoded; away from a change of
// the count every pair decodes, within one field step.
static void ExpectRoundTrip(double lat, double lon) {
    bool mustDecode = CprZones(lat - 1e-4) == CprZones(lat + 1e-4);
    CprFields even = CprEncodeAirborne(lat, lon, 0);
    CprFields odd = CprEncodeAirborne(lat, lon, 1);
    EXPECT_LT(even.lat, 131072u);
    EXPECT_LT(odd.lon, 131072u);
    for (int oddLatest = 0; oddLatest <= 1; oddLatest++) {
        double dlat = 0, dlon = 0;
        bool decoded = CprDecodeAirborne(even, odd, oddLatest, &dlat, &dlon);
        if (!decoded) {
            EXPECT_FALSE(mustDecode) << lat << " " << lon;
            continue;
        }
        EXPECT_NEAR(dlat, lat, 360.0 / 59 / 131072) << lat << " " << lon;
        int zones = CprZones(dlat) - oddLatest;
        double lonStep = 360.0 / (zones < 1 ? 1 : zones) / 131072;
        EXPECT_LE(LonError(dlon, lon), lonStep) << lat << " " << lon;
        EXPECT_GE(dlon, -180.0);
        EXPECT_LT(dlon, 180.0);
    }
}

TEST(CprRoundTrip, ZoneEdgesPolesAndTheDateLine) {
    const double edges[] = {10.47047130, 14.82817437, 18.18626357, 86.53536998, 87.0};
    const double lons[] = {-180.0, -179.99999, -0.00001, 0.0, 3.9, 179.99999, 180.0};
    for (double edge : edges) {
        for (double sign : {1.0, -1.0}) {
            for (double lon : lons) {
                ExpectRoundTrip(sign * (edge - 0.01), lon);
                ExpectRoundTrip(sign * (edge + 0.01), lon);
                for (double d = -1e-4; d <= 1e-4; d += 1e-5)
                    ExpectRoundTrip(sign * (edge + d), lon);
            }
        }
    }
    for (double lat : {-90.0, -89.99, -88.0, 88.0, 89.99, 90.0, 0.0, 0.00001, -0.00001})
        for (double lon : lons)
            ExpectRoundTrip(lat, lon);
}

TEST(CprRoundTrip, AGridOfTheGlobe) {
    for (double lat = -89.75; lat < 90.0; lat += 0.73)
        for (double lon = -179.9; lon < 180.0; lon += 3.17)
            ExpectRoundTrip(lat, lon);
}
