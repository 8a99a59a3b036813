// The five songs' styles (see style.h).
#include "tools/songgen/style.h"

#include "tools/roomgen/song_tempo.h"

namespace qs::songs {

std::vector<Style> song_styles() {
    std::vector<Style> styles(5);
    // Song 1, Velloran - Glimmerholt: D minor, a steady four, vibraphone
    // over electric piano and strings.
    Style& s1 = styles[0];
    s1.key = 38;
    s1.progression = {{0, true}, {8, false}, {3, false}, {10, false}};
    s1.verse = {0x8828, 0x0808, 0xAAAA, 0x0000, 0x8A28, 0x8222, false};
    s1.chorus = {0x8A28, 0x0808, 0xAAAA, 0x2222, 0x8A2A, 0x8A22, true};
    s1.band = {11, 4, 48, 33, 0};
    s1.bass_fifths = 0.3;
    // Song 2, Brindlemay - Sprocketsong: G major, busy machine sixteenths
    // on an electronic kit, a square lead.
    Style& s2 = styles[1];
    s2.key = 43;
    s2.progression = {{0, false}, {7, false}, {9, true}, {5, false}};
    s2.verse = {0x8A88, 0x0809, 0xFFFF, 0x0000, 0xAAAA, 0x2222, false};
    s2.chorus = {0x8A8A, 0x0809, 0xFFFF, 0x0808, 0xAAAA, 0xA2A2, false};
    s2.band = {80, 25, 90, 38, 24};
    s2.bass_fifths = 0.25;
    // Song 3, Ostrevane - Pomarind: A minor, driving, a marimba lead over
    // strummed steel guitar.
    Style& s3 = styles[2];
    s3.key = 45;
    s3.progression = {{0, true}, {8, false}, {3, false}, {10, false}};
    s3.bars_per_chord = 2;
    s3.verse = {0x8888, 0x0808, 0x2222, 0x0000, 0x9292, 0xA0A0, false};
    s3.chorus = {0x8A8A, 0x0808, 0xAAAA, 0x5555, 0x9292, 0xAAAA, true};
    s3.band = {12, 25, 48, 34, 8};
    s3.bass_fifths = 0.2;
    // Song 4, Brackenfold - Wobbleferry: C major, a slow swaying half-time,
    // a harp lead over piano and a warm pad.
    Style& s4 = styles[3];
    s4.key = 36;
    s4.progression = {{0, false}, {9, true}, {5, false}, {7, false}};
    s4.verse = {0x8020, 0x0080, 0xAAAA, 0x0000, 0x8822, 0x8888, false};
    s4.chorus = {0x8220, 0x0080, 0xAAAA, 0x2222, 0x8822, 0x8A8A, true};
    s4.band = {46, 0, 89, 32, 32};
    s4.bass_fifths = 0.4;
    // Song 5, KRV - Tindlemoor: D major, a folk stomp: hammered dulcimer,
    // steel guitar, accordion, tambourine.
    Style& s5 = styles[4];
    s5.key = 38;
    s5.progression = {{0, false}, {5, false}, {7, false}, {0, false}};
    s5.verse = {0x8080, 0x0808, 0x2222, 0x0808, 0x8888, 0xAAAA, false};
    s5.chorus = {0x8888, 0x0808, 0xAAAA, 0x2A2A, 0x8A8A, 0xAAAA, false};
    s5.band = {15, 25, 21, 32, 8};
    s5.bass_fifths = 0.5;
    for (std::size_t i = 0; i < styles.size(); ++i) {
        styles[i].bpm = content::song_tempos[i].bpm;
        styles[i].seed = 0x5EED0000u + static_cast<std::uint32_t>(i);
    }
    return styles;
}

}  // namespace qs::songs
