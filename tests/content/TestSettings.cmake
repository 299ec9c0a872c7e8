# The tests' settings.json: the shipped one with its promo codes replaced by the tests' own
# (promo_codes.json, hashed with libsodium's least costs by `portlot-promo-hash --test`). In the
# order of the shipped table, the test codes are "lighthouse" (key "promo_lighthouse", 15,000,000
# coins), "bollard" ("promo_bollard", 10,000,000), "tidewater" ("tidewater", 15,000,000) and
# "anchor" ("anchor", 5,000,000).
#   cmake -DSETTINGS=content/settings.json -DPROMO=tests/content/promo_codes.json -DOUT=FILE -P TestSettings.cmake
file(READ ${SETTINGS} settings)
file(READ ${PROMO} promo)
string(JSON settings SET "${settings}" promoCodes "${promo}")
file(WRITE ${OUT} "${settings}\n")
