<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en">
<context>
    <name>About</name>
    <message>
        <source>About %1</source>
        <translation>Über %1</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Swept antenna and network analyser and signal generator for the small vector network analyser.</source>
        <translation>Wobbelnder Antennen- und Netzwerkanalysator und Signalgenerator für den kleinen vektoriellen Netzwerkanalysator.</translation>
    </message>
    <message>
        <source>Written by the Korvex team.</source>
        <translation>Geschrieben vom Korvex-Team.</translation>
    </message>
    <message>
        <source>Free software under the GNU GPL, version 3 or later (%1).</source>
        <translation>Freie Software unter der GNU GPL, Version 3 oder später (%1).</translation>
    </message>
    <message>
        <source>No warranty: use at your own risk.</source>
        <translation>Keine Gewährleistung: Benutzung auf eigene Gefahr.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>&amp;System Info...</source>
        <translation>&amp;Systeminfo...</translation>
    </message>
    <message>
        <source>for the small vector network analyser</source>
        <translation>für den kleinen vektoriellen Netzwerkanalysator</translation>
    </message>
    <message>
        <source>Free software, %1. No warranty.</source>
        <translation>Freie Software, %1. Keine Gewährleistung.</translation>
    </message>
</context>
<context>
    <name>Answers</name>
    <message>
        <source>No value: the reactance is not finite here</source>
        <translation>Kein Wert: die Reaktanz ist hier nicht endlich</translation>
    </message>
    <message>
        <source>No value: the least |Xs| next to the best point lies on the edge of the sweep; the resonance may lie outside it</source>
        <translation>Kein Wert: das kleinste |Xs| beim besten Punkt liegt am Rand des Wobbelbereichs; die Resonanz kann außerhalb liegen</translation>
    </message>
    <message>
        <source>No value: no sweep has been measured in this mode</source>
        <translation>Kein Wert: in dieser Betriebsart wurde noch kein Durchlauf gemessen</translation>
    </message>
    <message>
        <source>No value: the sweep has fewer than three measured points</source>
        <translation>Kein Wert: der Durchlauf hat weniger als drei gemessene Punkte</translation>
    </message>
    <message>
        <source>No value: the SWR nowhere falls below %1 in this sweep</source>
        <translation>Kein Wert: das SWR fällt in diesem Durchlauf nirgends unter %1</translation>
    </message>
    <message>
        <source>No value: the trace stays below %1 down to the sweep&apos;s lowest frequency; the edge lies below the sweep</source>
        <translation>Kein Wert: die Kurve bleibt bis zur tiefsten Frequenz des Durchlaufs unter %1; die Flanke liegt unterhalb</translation>
    </message>
    <message>
        <source>No value: the trace stays above %1 down to the sweep&apos;s lowest frequency; the edge lies below the sweep</source>
        <translation>Kein Wert: die Kurve bleibt bis zur tiefsten Frequenz des Durchlaufs über %1; die Flanke liegt unterhalb</translation>
    </message>
    <message>
        <source>No value: the trace stays below %1 up to the sweep&apos;s highest frequency; the edge lies above the sweep</source>
        <translation>Kein Wert: die Kurve bleibt bis zur höchsten Frequenz des Durchlaufs unter %1; die Flanke liegt oberhalb</translation>
    </message>
    <message>
        <source>No value: the trace stays above %1 up to the sweep&apos;s highest frequency; the edge lies above the sweep</source>
        <translation>Kein Wert: die Kurve bleibt bis zur höchsten Frequenz des Durchlaufs über %1; die Flanke liegt oberhalb</translation>
    </message>
    <message>
        <source>No value: even the highest reading lies at the detector&apos;s floor, where no signal can be told from none; the loss exceeds %1 dB here</source>
        <translation>Kein Wert: selbst der höchste Messwert liegt am Boden des Detektors, wo sich ein Signal nicht von keinem unterscheiden lässt; die Dämpfung ist hier größer als %1 dB</translation>
    </message>
    <message>
        <source>No value: the -%1 dB level lies within 3 dB of the detector&apos;s floor, where no reading can be told from no signal</source>
        <translation>Kein Wert: der Pegel -%1 dB liegt weniger als 3 dB über dem Boden des Detektors, wo sich kein Messwert von keinem Signal unterscheiden lässt</translation>
    </message>
    <message>
        <source>No value: the -40 dB level lies within 3 dB of the detector&apos;s floor, where no reading can be told from no signal; the peak must stand at least 43 dB above the floor</source>
        <translation>Kein Wert: der Pegel -40 dB liegt weniger als 3 dB über dem Boden des Detektors, wo sich kein Messwert von keinem Signal unterscheiden lässt; das Maximum muss mindestens 43 dB über dem Boden liegen</translation>
    </message>
    <message>
        <source>No value: the -6 dB bandwidth is zero</source>
        <translation>Kein Wert: die -6-dB-Bandbreite ist null</translation>
    </message>
    <message>
        <source>No value: there is no frequency to read it at</source>
        <translation>Kein Wert: es gibt keine Frequenz, an der er abzulesen wäre</translation>
    </message>
    <message>
        <source>No value: the group delay was not measured on both sides of this frequency</source>
        <translation>Kein Wert: die Gruppenlaufzeit wurde nicht auf beiden Seiten dieser Frequenz gemessen</translation>
    </message>
    <message>
        <source>No value: fewer than two points of the group delay were measured across the band</source>
        <translation>Kein Wert: im Band wurden weniger als zwei Punkte der Gruppenlaufzeit gemessen</translation>
    </message>
    <message>
        <source>No value</source>
        <translation>Kein Wert</translation>
    </message>
    <message>
        <source>, interpolated between the two points either side (Hz)</source>
        <translation>, zwischen den beiden Punkten beiderseits interpoliert (Hz)</translation>
    </message>
    <message>
        <source>Resonance: where |Xs| is least next to the best point, refined between points (Hz). It is not the same point as the best SWR, which marker 3 shows</source>
        <translation>Resonanz: wo |Xs| beim besten Punkt am kleinsten ist, zwischen den Punkten verfeinert (Hz). Sie ist nicht derselbe Punkt wie das beste SWR, das Marker 3 zeigt</translation>
    </message>
    <message>
        <source> (against the through calibration)</source>
        <translation> (gegen die Durchgangskalibrierung)</translation>
    </message>
    <message>
        <source> (no through calibration held: the level as shown)</source>
        <translation> (keine Durchgangskalibrierung: der Pegel wie angezeigt)</translation>
    </message>
    <message>
        <source>Insertion loss at the highest peak of the sweep</source>
        <translation>Einfügedämpfung am höchsten Maximum des Durchlaufs</translation>
    </message>
    <message>
        <source>Centre: the midpoint of the -3 dB edges (Hz)</source>
        <translation>Mitte: die Mitte zwischen den -3-dB-Flanken (Hz)</translation>
    </message>
    <message>
        <source>-3 dB bandwidth round the highest peak, edges interpolated between points (Hz)</source>
        <translation>-3-dB-Bandbreite um das höchste Maximum, Flanken zwischen den Punkten interpoliert (Hz)</translation>
    </message>
    <message>
        <source>-6 dB bandwidth round the highest peak, edges interpolated between points (Hz)</source>
        <translation>-6-dB-Bandbreite um das höchste Maximum, Flanken zwischen den Punkten interpoliert (Hz)</translation>
    </message>
    <message>
        <source>Shape factor: the -40 dB bandwidth over the -6 dB bandwidth</source>
        <translation>Formfaktor: die -40-dB-Bandbreite durch die -6-dB-Bandbreite</translation>
    </message>
    <message>
        <source>Where the SWR rises through %1 below the best point</source>
        <translation>Wo das SWR unterhalb des besten Punkts über %1 steigt</translation>
    </message>
    <message>
        <source>Where the SWR rises through %1 above the best point</source>
        <translation>Wo das SWR oberhalb des besten Punkts über %1 steigt</translation>
    </message>
    <message>
        <source>Bandwidth with an SWR below %1 round the best point (Hz)</source>
        <translation>Bandbreite mit einem SWR unter %1 um den besten Punkt (Hz)</translation>
    </message>
    <message>
        <source>Group delay at the centre, from the slope of the phase fitted over the points of the DELAY frame&apos;s aperture</source>
        <translation>Gruppenlaufzeit in der Mitte, aus der Steigung der Phase über die Punkte der Apertur im Rahmen LAUFZEIT</translation>
    </message>
    <message>
        <source>Group delay ripple: its largest less its smallest value across the -3 dB band</source>
        <translation>Welligkeit der Gruppenlaufzeit: ihr größter weniger ihr kleinster Wert über das -3-dB-Band</translation>
    </message>
</context>
<context>
    <name>Calibration</name>
    <message>
        <source>Bridge calibrations</source>
        <translation>Brückenkalibrierungen</translation>
    </message>
    <message>
        <source>open</source>
        <translation>Leerlauf</translation>
    </message>
    <message>
        <source>short</source>
        <translation>Kurzschluss</translation>
    </message>
    <message>
        <source>load</source>
        <translation>Last</translation>
    </message>
    <message>
        <source>load + C</source>
        <translation>Last + C</translation>
    </message>
    <message>
        <source>a box of the open&apos;s C</source>
        <translation>ein Feld des C des Leerlaufs</translation>
    </message>
    <message>
        <source>a box of the short&apos;s L</source>
        <translation>ein Feld des L des Kurzschlusses</translation>
    </message>
    <message>
        <source>the delay box</source>
        <translation>das Feld der Verzögerung</translation>
    </message>
    <message>
        <source>the load&apos;s R box (above 0 Ω)</source>
        <translation>das Feld des R der Last (über 0 Ω)</translation>
    </message>
    <message>
        <source>the capacitor&apos;s box (above 0 pF)</source>
        <translation>das Feld des Kondensators (über 0 pF)</translation>
    </message>
    <message>
        <source>%1 to %2 MHz, %3 points</source>
        <translation>%1 bis %2 MHz, %3 Punkte</translation>
    </message>
    <message>
        <source>The calibration could not be kept in</source>
        <translation>Die Kalibrierung konnte nicht aufbewahrt werden in</translation>
    </message>
    <message>
        <source>It is in use until Korvex ends.</source>
        <translation>Sie gilt, bis Korvex endet.</translation>
    </message>
    <message>
        <source>Taken in Reflection mode only.</source>
        <translation>Nur in der Betriebsart Reflexion.</translation>
    </message>
    <message>
        <source>Enter the capacitor in pF (above 0).</source>
        <translation>Den Kondensator in pF eingeben (über 0).</translation>
    </message>
    <message>
        <source>Waiting for a sweep: release Hold.</source>
        <translation>Warte auf einen Durchlauf: Halt lösen.</translation>
    </message>
    <message>
        <source>Measuring…</source>
        <translation>Messe…</translation>
    </message>
    <message>
        <source>In the recalled calibration</source>
        <translation>In der geladenen Kalibrierung</translation>
    </message>
    <message>
        <source>In the calibration in use</source>
        <translation>In der geltenden Kalibrierung</translation>
    </message>
    <message>
        <source>Missing</source>
        <translation>Fehlt</translation>
    </message>
    <message>
        <source>Missing: %1.</source>
        <translation>Es fehlen: %1.</translation>
    </message>
    <message>
        <source>Taken: %1.</source>
        <translation>Gemessen: %1.</translation>
    </message>
    <message>
        <source>In Reflection mode connect each standard and press its button; each takes the next whole sweep.</source>
        <translation>In der Betriebsart Reflexion jeden Standard anschließen und seine Taste drücken; jede nimmt den nächsten ganzen Durchlauf.</translation>
    </message>
    <message>
        <source>Calibration of %1, taken %2</source>
        <translation>Kalibrierung über %1, gemessen %2</translation>
    </message>
    <message>
        <source>, recalled from %1</source>
        <translation>, geladen aus %1</translation>
    </message>
    <message>
        <source>Signs of the standards: %1 clear, %2 from the neighbours, %3 unclear (no value).</source>
        <translation>Vorzeichen der Standards: %1 klar, %2 aus den Nachbarn, %3 unklar (kein Wert).</translation>
    </message>
    <message>
        <source>Load + C fits poorly at %1 points: check the capacitor and the kit.</source>
        <translation>Last + C passt an %1 Punkten schlecht: Kondensator und Kit prüfen.</translation>
    </message>
    <message>
        <source>Off: check the box to correct the reflection modes.</source>
        <translation>Aus: das Kästchen ankreuzen, um die Reflexionsarten zu korrigieren.</translation>
    </message>
    <message>
        <source>Off: %1 holds no value.</source>
        <translation>Aus: %1 enthält keinen Wert.</translation>
    </message>
    <message>
        <source>Off: the port extension or the velocity factor holds no value.</source>
        <translation>Aus: die Port-Verlängerung oder der Verkürzungsfaktor enthält keinen Wert.</translation>
    </message>
    <message>
        <source>Off in this mode: it corrects the reflection modes.</source>
        <translation>Aus in dieser Betriebsart: sie korrigiert die Reflexionsarten.</translation>
    </message>
    <message>
        <source>Off: the sweep is %1; the calibration covers %2.</source>
        <translation>Aus: der Durchlauf ist %1; die Kalibrierung gilt für %2.</translation>
    </message>
    <message>
        <source>Off.</source>
        <translation>Aus.</translation>
    </message>
    <message>
        <source>On: the reflection modes show corrected values (cal). A point whose sign is not known shows ---: “Sign check…” gives the sign wherever it can tell it.</source>
        <translation>Ein: die Reflexionsarten zeigen korrigierte Werte (cal). Ein Punkt mit unbekanntem Vorzeichen zeigt ---: „Vorzeichen…“ bestimmt das Vorzeichen, wo immer es geht.</translation>
    </message>
    <message>
        <source>Taken anew: %1 (%2 to go).</source>
        <translation>Neu gemessen: %1 (es fehlen %2).</translation>
    </message>
    <message>
        <source>m at velocity factor %1</source>
        <translation>m bei Verkürzungsfaktor %1</translation>
    </message>
    <message>
        <source>There is no calibration to save: take the four standards first.</source>
        <translation>Es gibt keine Kalibrierung zum Speichern: zuerst die vier Standards messen.</translation>
    </message>
    <message>
        <source>The calibration could not be saved to</source>
        <translation>Die Kalibrierung konnte nicht gespeichert werden in</translation>
    </message>
    <message>
        <source>The calibration could not be read from</source>
        <translation>Die Kalibrierung konnte nicht gelesen werden aus</translation>
    </message>
    <message>
        <source>The calibration in use is kept.</source>
        <translation>Die geltende Kalibrierung bleibt.</translation>
    </message>
    <message>
        <source>The calibration kept from the last run could not be read from</source>
        <translation>Die vom letzten Lauf aufbewahrte Kalibrierung konnte nicht gelesen werden aus</translation>
    </message>
    <message>
        <source>Korvex starts without one.</source>
        <translation>Korvex startet ohne.</translation>
    </message>
    <message>
        <source>Calibration</source>
        <translation>Kalibrierung</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Leerlauf</translation>
    </message>
    <message>
        <source>Short</source>
        <translation>Kurzschluss</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Last</translation>
    </message>
    <message>
        <source>Load + C</source>
        <translation>Last + C</translation>
    </message>
    <message>
        <source>State of the open</source>
        <translation>Stand des Leerlaufs</translation>
    </message>
    <message>
        <source>State of the short</source>
        <translation>Stand des Kurzschlusses</translation>
    </message>
    <message>
        <source>State of the load</source>
        <translation>Stand der Last</translation>
    </message>
    <message>
        <source>State of the load + C</source>
        <translation>Stand der Last + C</translation>
    </message>
    <message>
        <source>Series capacitor</source>
        <translation>Serienkondensator</translation>
    </message>
    <message>
        <source>Series capacitor of the fourth standard in pF</source>
        <translation>Serienkondensator des vierten Standards in pF</translation>
    </message>
    <message>
        <source>pF (Load + C)</source>
        <translation>pF (Last + C)</translation>
    </message>
    <message>
        <source>What the calibration covers</source>
        <translation>Wofür die Kalibrierung gilt</translation>
    </message>
    <message>
        <source>Kit</source>
        <translation>Kalibrier-Kit</translation>
    </message>
    <message>
        <source>constant</source>
        <translation>konstant</translation>
    </message>
    <message>
        <source>per GHz</source>
        <translation>pro GHz</translation>
    </message>
    <message>
        <source>per GHz²</source>
        <translation>pro GHz²</translation>
    </message>
    <message>
        <source>per GHz³</source>
        <translation>pro GHz³</translation>
    </message>
    <message>
        <source>Open C, fF</source>
        <translation>Leerlauf C, fF</translation>
    </message>
    <message>
        <source>Short L, pH</source>
        <translation>Kurzschluss L, pH</translation>
    </message>
    <message>
        <source>Open capacitance C%1, the term in f^%1</source>
        <translation>Kapazität des Leerlaufs C%1, der Term in f^%1</translation>
    </message>
    <message>
        <source>Short inductance L%1, the term in f^%1</source>
        <translation>Induktivität des Kurzschlusses L%1, der Term in f^%1</translation>
    </message>
    <message>
        <source>Delay, ps</source>
        <translation>Verzögerung, ps</translation>
    </message>
    <message>
        <source>Offset delay of the open and short in ps</source>
        <translation>Verzögerung vor Leerlauf und Kurzschluss in ps</translation>
    </message>
    <message>
        <source>Load R, Ω</source>
        <translation>Last R, Ω</translation>
    </message>
    <message>
        <source>Resistance of the load in Ω</source>
        <translation>Widerstand der Last in Ω</translation>
    </message>
    <message>
        <source>Correct the reflection modes</source>
        <translation>Reflexionsarten korrigieren</translation>
    </message>
    <message>
        <source>Port extension</source>
        <translation>Port-Verlängerung</translation>
    </message>
    <message>
        <source>Port extension in m</source>
        <translation>Port-Verlängerung in m</translation>
    </message>
    <message>
        <source>The velocity factor is the one of the Cable length frame&apos;s box</source>
        <translation>Der Verkürzungsfaktor ist der aus dem Feld des Rahmens Kabellänge</translation>
    </message>
    <message>
        <source>Save…</source>
        <translation>Speichern…</translation>
    </message>
    <message>
        <source>Recall…</source>
        <translation>Laden…</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>Chart</name>
    <message>
        <source>Memory %1</source>
        <translation>Speicher %1</translation>
    </message>
    <message>
        <source>(no point in this sweep)</source>
        <translation>(kein Punkt in diesem Durchlauf)</translation>
    </message>
    <message>
        <source>GD µs</source>
        <translation>GLZ µs</translation>
    </message>
    <message>
        <source>GD ns</source>
        <translation>GLZ ns</translation>
    </message>
    <message>
        <source>Group delay</source>
        <translation>Gruppenlaufzeit</translation>
    </message>
</context>
<context>
    <name>Chart image</name>
    <message>
        <source>%1 - %2 MHz  |  %3 points</source>
        <translation>%1 - %2 MHz  |  %3 Punkte</translation>
    </message>
    <message>
        <source>%1 chart</source>
        <translation>%1-Diagramm</translation>
    </message>
</context>
<context>
    <name>Crystal</name>
    <message>
        <source>No value: there is no transmission peak inside the sweep</source>
        <translation>Kein Wert: im Durchlauf liegt kein Durchlassmaximum</translation>
    </message>
    <message>
        <source>No value: the transmission peak lies on the edge of the sweep</source>
        <translation>Kein Wert: das Durchlassmaximum liegt am Rand des Durchlaufs</translation>
    </message>
    <message>
        <source>No value: the peak is narrower than two points; narrow the span or raise the point count</source>
        <translation>Kein Wert: das Maximum ist schmaler als zwei Punkte; den Bereich verkleinern oder die Punktzahl erhöhen</translation>
    </message>
    <message>
        <source>No value: no parabola fits the peak</source>
        <translation>Kein Wert: keine Parabel passt zum Maximum</translation>
    </message>
    <message>
        <source>No value: the peak reads above the through; take a through reference</source>
        <translation>Kein Wert: das Maximum liegt über dem Durchgang; eine Durchgangsreferenz aufnehmen</translation>
    </message>
    <message>
        <source>No value: the reference impedance Z_value is not positive</source>
        <translation>Kein Wert: die Bezugsimpedanz Z_value ist nicht positiv</translation>
    </message>
    <message>
        <source>No value: no clear resonance; the peak stands no clear way above the rest of the trace and its noise, or no crystal&apos;s curve fits it</source>
        <translation>Kein Wert: keine klare Resonanz; das Maximum hebt sich nicht deutlich vom Rest der Kurve und ihrem Rauschen ab, oder keine Quarzkurve passt dazu</translation>
    </message>
    <message>
        <source>No value: the parallel resonance (the transmission minimum above fs) lies outside the sweep</source>
        <translation>Kein Wert: die Parallelresonanz (das Durchlassminimum über fs) liegt außerhalb des Durchlaufs</translation>
    </message>
    <message>
        <source> (|S21| against the through reference)</source>
        <translation> (|S21| gegen die Durchgangsreferenz)</translation>
    </message>
    <message>
        <source> (no through reference: the level as shown is taken as |S21| in dB)</source>
        <translation> (keine Durchgangsreferenz: der angezeigte Pegel gilt als |S21| in dB)</translation>
    </message>
    <message>
        <source>Series resonance fs of the motional branch: the crystal&apos;s circuit (Rm, Lm, Cm, with C0 across them) fitted to the trace</source>
        <translation>Serienresonanz fs des dynamischen Zweigs: das Ersatzschaltbild des Quarzes (Rm, Lm, Cm, dazu parallel C0) an die Kurve angepasst</translation>
    </message>
    <message>
        <source>Motional resistance Rm, from the peak&apos;s height</source>
        <translation>Serienwiderstand Rm, aus der Höhe des Maximums</translation>
    </message>
    <message>
        <source>Motional inductance Lm, from the peak&apos;s width</source>
        <translation>Dynamische Induktivität Lm, aus der Breite des Maximums</translation>
    </message>
    <message>
        <source>Motional capacitance Cm = 1 / ((2π fs)² Lm)</source>
        <translation>Dynamische Kapazität Cm = 1 / ((2π fs)² Lm)</translation>
    </message>
    <message>
        <source>Parallel resonance fp = fs √(1 + Cm / C0), the transmission minimum above fs</source>
        <translation>Parallelresonanz fp = fs √(1 + Cm / C0), das Durchlassminimum über fs</translation>
    </message>
    <message>
        <source>Holder capacitance C0, from the levels off the peak and the notch at fp</source>
        <translation>Halterkapazität C0, aus den Pegeln neben dem Maximum und der Kerbe bei fp</translation>
    </message>
    <message>
        <source>Unloaded Q = 2π fs Lm / Rm</source>
        <translation>Leerlaufgüte Q = 2π fs Lm / Rm</translation>
    </message>
    <message>
        <source>Append these seven values to the crystal list</source>
        <translation>Diese sieben Werte an die Quarzliste anhängen</translation>
    </message>
    <message>
        <source>Add needs all seven values; no value for %1</source>
        <translation>Zur Liste braucht alle sieben Werte; kein Wert für %1</translation>
    </message>
</context>
<context>
    <name>Crystal list</name>
    <message>
        <source>Crystal List</source>
        <translation>Quarzliste</translation>
    </message>
    <message>
        <source>Export CSV</source>
        <translation>CSV exportieren</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Spread of fs of the selected crystals</source>
        <translation>Streuung von fs der gewählten Quarze</translation>
    </message>
    <message>
        <source>Crystals added</source>
        <translation>Aufgenommene Quarze</translation>
    </message>
    <message>
        <source>No.</source>
        <translation>Nr.</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Crystal list</source>
        <translation>Quarzliste</translation>
    </message>
    <message>
        <source>The file is larger than a crystal list can be</source>
        <translation>Die Datei ist größer, als eine Quarzliste sein kann</translation>
    </message>
    <message>
        <source>Another run of Korvex is changing it.</source>
        <translation>Eine andere Instanz von Korvex ändert sie gerade.</translation>
    </message>
    <message>
        <source>It was damaged meanwhile (%1), so it is not written over.</source>
        <translation>Sie wurde inzwischen beschädigt (%1), daher wird sie nicht überschrieben.</translation>
    </message>
    <message>
        <source>The crystal list could not be saved to
%1

%2</source>
        <translation>Die Quarzliste konnte nicht gespeichert werden in
%1

%2</translation>
    </message>
    <message>
        <source>The crystal list could not be read from
%1

%2

Crystals added now are not kept.</source>
        <translation>Die Quarzliste konnte nicht gelesen werden aus
%1

%2

Jetzt aufgenommene Quarze werden nicht behalten.</translation>
    </message>
    <message>
        <source>The crystal list
%1
is damaged: %2.

It was set aside as
%3
and the list starts empty.</source>
        <translation>Die Quarzliste
%1
ist beschädigt: %2.

Sie wurde beiseitegelegt als
%3
und die Liste beginnt leer.</translation>
    </message>
    <message>
        <source>The crystal list
%1
is damaged: %2.

It could not be set aside (%3), so it is left as it is and crystals added now are not kept.</source>
        <translation>Die Quarzliste
%1
ist beschädigt: %2.

Sie ließ sich nicht beiseitelegen (%3), daher bleibt sie, wie sie ist, und jetzt aufgenommene Quarze werden nicht behalten.</translation>
    </message>
    <message>
        <source>The crystal cannot be added: %1</source>
        <translation>Der Quarz kann nicht aufgenommen werden: %1</translation>
    </message>
    <message>
        <source>The crystal list could not be exported to
%1

%2</source>
        <translation>Die Quarzliste konnte nicht exportiert werden nach
%1

%2</translation>
    </message>
    <message>
        <source>Select two or more crystals for the spread of fs</source>
        <translation>Zwei oder mehr Quarze wählen, um die Streuung von fs zu sehen</translation>
    </message>
    <message>
        <source>Spread of fs over the %1 selected: %2 Hz (%3 to %4 Hz)</source>
        <translation>Streuung von fs über die %1 gewählten: %2 Hz (%3 bis %4 Hz)</translation>
    </message>
    <message>
        <source>Select the crystals to delete</source>
        <translation>Die zu löschenden Quarze wählen</translation>
    </message>
    <message>
        <source>Delete the selected crystals from the list</source>
        <translation>Die gewählten Quarze aus der Liste löschen</translation>
    </message>
    <message>
        <source>The list is empty</source>
        <translation>Die Liste ist leer</translation>
    </message>
    <message>
        <source>Write the list to a CSV file</source>
        <translation>Die Liste in eine CSV-Datei schreiben</translation>
    </message>
</context>
<context>
    <name>Files</name>
    <message>
        <source>Reference files</source>
        <translation>Referenzdateien</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>Alle Dateien</translation>
    </message>
    <message>
        <source>The reference could not be read from</source>
        <translation>Die Referenz konnte nicht gelesen werden aus</translation>
    </message>
    <message>
        <source>Four references are held already; File &gt; Clear References drops them</source>
        <translation>Es sind schon vier Referenzen geladen; Datei &gt; Referenzen löschen entfernt sie</translation>
    </message>
    <message>
        <source>Touchstone files</source>
        <translation>Touchstone-Dateien</translation>
    </message>
    <message>
        <source>There is no sweep to save</source>
        <translation>Es gibt keinen Durchlauf zum Speichern</translation>
    </message>
    <message>
        <source>The sweep spans no frequencies</source>
        <translation>Der Durchlauf umfasst keinen Frequenzbereich</translation>
    </message>
    <message>
        <source>The reference impedance Z_value is not positive; set it in Korvex.ini</source>
        <translation>Die Bezugsimpedanz Z_value ist nicht positiv; bitte in Korvex.ini setzen</translation>
    </message>
    <message>
        <source>The sweep could not be exported to</source>
        <translation>Der Durchlauf konnte nicht exportiert werden nach</translation>
    </message>
    <message>
        <source>Analyser files</source>
        <translation>Analysator-Dateien</translation>
    </message>
    <message>
        <source>The file&apos;s start frequency is not a finite number</source>
        <translation>Die Startfrequenz der Datei ist keine endliche Zahl</translation>
    </message>
    <message>
        <source>The file&apos;s stop frequency is not a finite number</source>
        <translation>Die Stoppfrequenz der Datei ist keine endliche Zahl</translation>
    </message>
    <message>
        <source>The file&apos;s start frequency, %1 MHz, is not positive</source>
        <translation>Die Startfrequenz der Datei, %1 MHz, ist nicht positiv</translation>
    </message>
    <message>
        <source>The file&apos;s stop frequency, %1 MHz, is not positive</source>
        <translation>Die Stoppfrequenz der Datei, %1 MHz, ist nicht positiv</translation>
    </message>
    <message>
        <source>The file&apos;s start frequency, %1 MHz, lies below 1 Hz</source>
        <translation>Die Startfrequenz der Datei, %1 MHz, liegt unter 1 Hz</translation>
    </message>
    <message>
        <source>The file&apos;s stop frequency, %1 MHz, lies below 1 Hz</source>
        <translation>Die Stoppfrequenz der Datei, %1 MHz, liegt unter 1 Hz</translation>
    </message>
    <message>
        <source>The file&apos;s start frequency, %1 MHz, is out of reach: this synthesiser goes up to %2 MHz</source>
        <translation>Die Startfrequenz der Datei, %1 MHz, ist nicht erreichbar: dieser Synthesizer reicht bis %2 MHz</translation>
    </message>
    <message>
        <source>The file&apos;s stop frequency, %1 MHz, is out of reach: this synthesiser goes up to %2 MHz</source>
        <translation>Die Stoppfrequenz der Datei, %1 MHz, ist nicht erreichbar: dieser Synthesizer reicht bis %2 MHz</translation>
    </message>
    <message>
        <source>%1 points</source>
        <translation>%1 Punkte</translation>
    </message>
    <message>
        <source>%1 bytes, which is no whole number of points</source>
        <translation>%1 Bytes, also keine ganze Zahl von Punkten</translation>
    </message>
    <message>
        <source>No file name was given</source>
        <translation>Es wurde kein Dateiname angegeben</translation>
    </message>
    <message>
        <source>There is no sweep to load into</source>
        <translation>Es gibt keinen Durchlauf, in den geladen werden könnte</translation>
    </message>
    <message>
        <source>The file holds %1; the sweep has %2 points (Champ %3)</source>
        <translation>Die Datei enthält %1; der Durchlauf hat %2 Punkte (Champ %3)</translation>
    </message>
    <message>
        <source>The file holds no reading of 0 to 1023, as the converters give</source>
        <translation>Die Datei enthält keinen Messwert von 0 bis 1023, wie ihn die Wandler liefern</translation>
    </message>
    <message>
        <source>The sweep has more points than the file can take</source>
        <translation>Der Durchlauf hat mehr Punkte, als die Datei aufnehmen kann</translation>
    </message>
    <message>
        <source>The sweep could not be saved to</source>
        <translation>Der Durchlauf konnte nicht gespeichert werden in</translation>
    </message>
    <message>
        <source>The sweep could not be read from</source>
        <translation>Der Durchlauf konnte nicht gelesen werden aus</translation>
    </message>
    <message>
        <source>PNG image</source>
        <translation>PNG-Bild</translation>
    </message>
    <message>
        <source>SVG image</source>
        <translation>SVG-Bild</translation>
    </message>
    <message>
        <source>The chart image could not be saved to</source>
        <translation>Das Diagrammbild konnte nicht gespeichert werden in</translation>
    </message>
    <message>
        <source>It is not a regular file</source>
        <translation>Es ist keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>It is larger than %1</source>
        <translation>Sie ist größer als %1</translation>
    </message>
    <message>
        <source>a folder</source>
        <translation>ein Ordner</translation>
    </message>
    <message>
        <source>a character device</source>
        <translation>ein zeichenorientiertes Gerät</translation>
    </message>
    <message>
        <source>a block device</source>
        <translation>ein blockorientiertes Gerät</translation>
    </message>
    <message>
        <source>a FIFO</source>
        <translation>ein FIFO</translation>
    </message>
    <message>
        <source>a socket</source>
        <translation>ein Socket</translation>
    </message>
    <message>
        <source>a link</source>
        <translation>ein Verweis</translation>
    </message>
    <message>
        <source>something other</source>
        <translation>etwas anderes</translation>
    </message>
    <message>
        <source>It leads to %1, %2, not a regular file: nothing was written</source>
        <translation>Es verweist auf %1, %2, keine gewöhnliche Datei: nichts wurde geschrieben</translation>
    </message>
    <message>
        <source>It is %1, not a regular file: nothing was written</source>
        <translation>Es ist %1, keine gewöhnliche Datei: nichts wurde geschrieben</translation>
    </message>
    <message>
        <source>The file kept changing while it was saved</source>
        <translation>Die Datei hat sich beim Speichern ständig geändert</translation>
    </message>
    <message>
        <source>The file was replaced while it was saved: nothing was written</source>
        <translation>Die Datei wurde beim Speichern ersetzt: nichts wurde geschrieben</translation>
    </message>
    <message>
        <source>Not a sweep export: line %1 is not frequency, return loss, phase</source>
        <translation>Kein Export eines Durchlaufs: Zeile %1 ist nicht Frequenz, Rückflussdämpfung, Phase</translation>
    </message>
    <message>
        <source>at %1 the data has no value against 50 Ω</source>
        <translation>bei %1 haben die Daten keinen Wert gegen 50 Ω</translation>
    </message>
    <message>
        <source>A reference is a .s1p, .s2p or .csv file</source>
        <translation>Eine Referenz ist eine .s1p-, .s2p- oder .csv-Datei</translation>
    </message>
    <message>
        <source>The file holds no point</source>
        <translation>Die Datei enthält keinen Punkt</translation>
    </message>
    <message>
        <source>line %1: </source>
        <translation>Zeile %1: </translation>
    </message>
    <message>
        <source>the file holds %1 parameters; only S parameters are read</source>
        <translation>die Datei enthält %1-Parameter; gelesen werden nur S-Parameter</translation>
    </message>
    <message>
        <source>R needs a reference resistance above 0 Ω</source>
        <translation>R braucht einen Bezugswiderstand über 0 Ω</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a Touchstone option</source>
        <translation>„%1“ ist keine Touchstone-Option</translation>
    </message>
    <message>
        <source>only 1- and 2-port files are read</source>
        <translation>gelesen werden nur Eintor- und Zweitor-Dateien</translation>
    </message>
    <message>
        <source>a Touchstone 2 keyword; only 1.x files are read</source>
        <translation>ein Schlüsselwort von Touchstone 2; gelesen werden nur Dateien der Version 1.x</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a number</source>
        <translation>„%1“ ist keine Zahl</translation>
    </message>
    <message>
        <source>a point must start a line</source>
        <translation>ein Punkt muss am Zeilenanfang beginnen</translation>
    </message>
    <message>
        <source>a frequency below 0</source>
        <translation>eine Frequenz unter 0</translation>
    </message>
    <message>
        <source>the frequencies do not rise</source>
        <translation>die Frequenzen steigen nicht</translation>
    </message>
    <message>
        <source>a value beyond any S parameter</source>
        <translation>ein Wert jenseits jedes S-Parameters</translation>
    </message>
    <message>
        <source>the last point is incomplete: %1 numbers make a point</source>
        <translation>der letzte Punkt ist unvollständig: %1 Zahlen ergeben einen Punkt</translation>
    </message>
    <message>
        <source>the file holds no data</source>
        <translation>die Datei enthält keine Daten</translation>
    </message>
    <message>
        <source>Line %1 is cut off</source>
        <translation>Zeile %1 ist abgeschnitten</translation>
    </message>
    <message>
        <source>Line %1: not the heading of a crystal list</source>
        <translation>Zeile %1: nicht die Kopfzeile einer Quarzliste</translation>
    </message>
    <message>
        <source>Line %1: holds %2 fields instead of %3</source>
        <translation>Zeile %1: enthält %2 Felder statt %3</translation>
    </message>
    <message>
        <source>Line %1: no running number of its own</source>
        <translation>Zeile %1: keine eigene laufende Nummer</translation>
    </message>
    <message>
        <source>Line %1: no time</source>
        <translation>Zeile %1: keine Zeit</translation>
    </message>
    <message>
        <source>Line %1: field %2 is no positive number</source>
        <translation>Zeile %1: Feld %2 ist keine positive Zahl</translation>
    </message>
    <message>
        <source>The file is empty</source>
        <translation>Die Datei ist leer</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>sie ist keine gewöhnliche Datei</translation>
    </message>
</context>
<context>
    <name>Help</name>
    <message>
        <source>%1 Manual</source>
        <translation>%1-Handbuch</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Handbuch</translation>
    </message>
    <message>
        <source># The manual is not there

It was looked for in:

%1

A source build finds it in the tree&apos;s `doc/` folder; the package installs it in `/usr/share/doc/korvex/`.
</source>
        <translation># Das Handbuch fehlt

Gesucht wurde in:

%1

Ein Bau aus den Quellen findet es im Ordner `doc/` des Baums; das Paket installiert es in `/usr/share/doc/korvex/`.
</translation>
    </message>
    <message>
        <source>Keyboard shortcuts</source>
        <translation>Tastenkürzel</translation>
    </message>
    <message>
        <source>Keys</source>
        <translation>Tasten</translation>
    </message>
    <message>
        <source>Does</source>
        <translation>Wirkung</translation>
    </message>
</context>
<context>
    <name>Menu</name>
    <message>
        <source>Virtual analyser</source>
        <translation>Virtueller Analysator</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>Ö&amp;ffnen...</translation>
    </message>
    <message>
        <source>&amp;Save As (.vec)</source>
        <translation>&amp;Speichern unter (.vec)</translation>
    </message>
    <message>
        <source>S&amp;ave As (.csv) for Z-plot</source>
        <translation>Speichern &amp;unter (.csv) für Z-Plot</translation>
    </message>
    <message>
        <source>Save As &amp;Touchstone (.s1p)</source>
        <translation>Als &amp;Touchstone speichern (.s1p)</translation>
    </message>
    <message>
        <source>Open &amp;Reference…</source>
        <translation>&amp;Referenz öffnen…</translation>
    </message>
    <message>
        <source>C&amp;lear References</source>
        <translation>Referenzen &amp;löschen</translation>
    </message>
    <message>
        <source>Save Chart &amp;Image…</source>
        <translation>Diagramm als &amp;Bild speichern…</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>B&amp;eenden</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Copy Chart</source>
        <translation>Diagramm &amp;kopieren</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>SWR &amp;Scale</source>
        <translation>SWR-&amp;Skala</translation>
    </message>
    <message>
        <source>1 to 10</source>
        <translation>1 bis 10</translation>
    </message>
    <message>
        <source>1 to 3</source>
        <translation>1 bis 3</translation>
    </message>
    <message>
        <source>1 to 2</source>
        <translation>1 bis 2</translation>
    </message>
    <message>
        <source>&amp;Legend</source>
        <translation>&amp;Legende</translation>
    </message>
    <message>
        <source>Smith Chart</source>
        <translation>Smith-Diagramm</translation>
    </message>
    <message>
        <source>Crystal List</source>
        <translation>Quarzliste</translation>
    </message>
    <message>
        <source>antenna</source>
        <translation>Antenne</translation>
    </message>
    <message>
        <source>Reflection load</source>
        <translation>Reflexionslast</translation>
    </message>
    <message>
        <source>50 Ω</source>
        <translation>50 Ω</translation>
    </message>
    <message>
        <source>open</source>
        <translation>offen</translation>
    </message>
    <message>
        <source>short</source>
        <translation>Kurzschluss</translation>
    </message>
    <message>
        <source>cable</source>
        <translation>Kabel</translation>
    </message>
    <message>
        <source>Load from file…</source>
        <translation>Last aus Datei…</translation>
    </message>
    <message>
        <source>Through</source>
        <translation>Durchgang</translation>
    </message>
    <message>
        <source>crystal</source>
        <translation>Quarz</translation>
    </message>
    <message>
        <source>Through from file…</source>
        <translation>Durchgang aus Datei…</translation>
    </message>
    <message>
        <source>Bridge from file…</source>
        <translation>Brücke aus Datei…</translation>
    </message>
    <message>
        <source>Bridge</source>
        <translation>Brücke</translation>
    </message>
    <message>
        <source>Series capacitor</source>
        <translation>Serienkondensator</translation>
    </message>
    <message>
        <source>Average</source>
        <translation>Mittelung</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>Ü&amp;ber</translation>
    </message>
    <message>
        <source>&amp;Port</source>
        <translation>A&amp;nschluss</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;Manual</source>
        <translation>&amp;Handbuch</translation>
    </message>
    <message>
        <source>&amp;Keyboard shortcuts</source>
        <translation>&amp;Tastenkürzel</translation>
    </message>
    <message>
        <source>Time domain…</source>
        <translation>Zeitbereich…</translation>
    </message>
    <message>
        <source>Export CSV with all &amp;columns…</source>
        <translation>CSV mit &amp;allen Spalten exportieren…</translation>
    </message>
    <message>
        <source>Markers keep their &amp;frequency</source>
        <translation>Marker behalten ihre &amp;Frequenz</translation>
    </message>
    <message>
        <source>Marker &amp;table</source>
        <translation>Marker&amp;tabelle</translation>
    </message>
    <message>
        <source>Calibration…</source>
        <translation>Kalibrierung…</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Korvex is already running: use the window that is open, or close it before starting another.</source>
        <translation>Korvex läuft bereits: bitte das offene Fenster benutzen oder es schließen, bevor ein weiteres gestartet wird.</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>The screen is smaller than 800 x 600 pixels: parts of the window will lie outside it. A larger resolution or smaller characters (96 dpi) show it whole.</source>
        <translation>Der Bildschirm ist kleiner als 800 x 600 Pixel: Teile des Fensters liegen außerhalb. Eine höhere Auflösung oder kleinere Schrift (96 dpi) zeigt es ganz.</translation>
    </message>
    <message>
        <source>No program for system information was found. Install one (for example hardinfo or lshw-gtk) to see the system from here.</source>
        <translation>Es wurde kein Programm für Systeminformationen gefunden. Wird eines installiert (etwa hardinfo oder lshw-gtk), lässt sich das System von hier aus ansehen.</translation>
    </message>
    <message>
        <source>What Korvex remembers for the next run could not be saved to
%1

%2

It is tried again at the next change.</source>
        <translation>Was Korvex sich für den nächsten Start merkt, konnte nicht gespeichert werden in
%1

%2

Bei der nächsten Änderung wird es erneut versucht.</translation>
    </message>
    <message>
        <source>(it leads to %1)</source>
        <translation>(verweist auf %1)</translation>
    </message>
    <message>
        <source>Korvex could not make its lock file
%1

%2

It cannot tell whether another copy runs already, and starts anyway: do not start a second copy meanwhile.</source>
        <translation>Korvex konnte seine Sperrdatei nicht anlegen
%1

%2

Es kann nicht erkennen, ob schon eine andere Instanz läuft, und startet trotzdem: bitte solange keine zweite starten.</translation>
    </message>
    <message>
        <source>Connect the loop cable from the analyser&apos;s output to its input, then press OK: the next sweep becomes the through calibration (0 dB).</source>
        <translation>Das Kabel vom Ausgang des Analysators an seinen Eingang anschließen, dann OK drücken: der nächste Durchlauf wird zur Durchgangskalibrierung (0 dB).</translation>
    </message>
    <message>
        <source>The serial port %1 cannot be opened.</source>
        <translation>Die serielle Schnittstelle %1 lässt sich nicht öffnen.</translation>
    </message>
    <message>
        <source>The system gave no reason.</source>
        <translation>Das System nannte keinen Grund.</translation>
    </message>
    <message>
        <source>Your user may not use the serial ports. Add it to the dialout group (sudo usermod -aG dialout $USER), then log out and in again.</source>
        <translation>Der Benutzer darf die seriellen Schnittstellen nicht benutzen. Ihn zur Gruppe dialout hinzufügen (sudo usermod -aG dialout $USER), dann ab- und wieder anmelden.</translation>
    </message>
    <message>
        <source>Another program holds the port, for example a modem manager. Close it or stop it from probing the port, then try again.</source>
        <translation>Ein anderes Programm belegt die Schnittstelle, etwa ein Modem-Manager. Es beenden oder davon abhalten, die Schnittstelle abzufragen, dann erneut versuchen.</translation>
    </message>
    <message>
        <source>Another port can be chosen in the Port menu.</source>
        <translation>Im Menü Anschluss lässt sich ein anderer Anschluss wählen.</translation>
    </message>
    <message>
        <source>The analyser does not answer.

Check that it is switched on and that its cable is plugged in to the port chosen. Hold is now on: release it to try again; there is no need to restart.</source>
        <translation>Der Analysator antwortet nicht.

Prüfen, ob er eingeschaltet ist und sein Kabel am gewählten Anschluss steckt. Halt ist jetzt an: zum erneuten Versuch lösen; ein Neustart ist nicht nötig.</translation>
    </message>
    <message>
        <source>The analyser does not answer.

Check that it is switched on and that its cable is plugged in to the port chosen, then try again.</source>
        <translation>Der Analysator antwortet nicht.

Prüfen, ob er eingeschaltet ist und sein Kabel am gewählten Anschluss steckt, dann erneut versuchen.</translation>
    </message>
    <message>
        <source>Problem?</source>
        <translation>Problem?</translation>
    </message>
    <message>
        <source>%1 is larger than %2, the limit for it: Korvex neither reads nor writes it in this run, so the window&apos;s size, the last folder, the port chosen in the Port menu, the chart&apos;s and averaging choices and the sweep set up in the window are not remembered. Remove the file to start afresh.</source>
        <translation>%1 ist größer als %2, die Grenze dafür: Korvex liest und schreibt sie in diesem Lauf nicht, daher werden die Fenstergröße, der letzte Ordner, der im Menü Port gewählte Port, die Wahl für Diagramm und Mittelung und der im Fenster eingestellte Durchlauf nicht gemerkt. Entfernen Sie die Datei, um neu zu beginnen.</translation>
    </message>
</context>
<context>
    <name>Port</name>
    <message>
        <source>Parallel port %1</source>
        <translation>Parallelport %1</translation>
    </message>
    <message>
        <source>Virtual analyser (serial)</source>
        <translation>Virtueller Analysator (seriell)</translation>
    </message>
    <message>
        <source>Virtual analyser (parallel)</source>
        <translation>Virtueller Analysator (parallel)</translation>
    </message>
    <message>
        <source>the virtual analyser (parallel)</source>
        <translation>der virtuelle Analysator (parallel)</translation>
    </message>
    <message>
        <source>the virtual analyser (serial)</source>
        <translation>der virtuelle Analysator (seriell)</translation>
    </message>
    <message>
        <source>the parallel port %1</source>
        <translation>der Parallelport %1</translation>
    </message>
    <message>
        <source>the serial port %1</source>
        <translation>die serielle Schnittstelle %1</translation>
    </message>
    <message>
        <source>The port chosen last time in the Port menu, %1, is not there now. Korvex uses the port of its settings file, %2.</source>
        <translation>Der zuletzt im Menü Anschluss gewählte Anschluss, %1, ist jetzt nicht vorhanden. Korvex benutzt den Anschluss aus seiner Einstellungsdatei, %2.</translation>
    </message>
    <message>
        <source>%1, from --port</source>
        <translation>%1, aus --port</translation>
    </message>
    <message>
        <source>%1, chosen in the Port menu</source>
        <translation>%1, im Menü Anschluss gewählt</translation>
    </message>
    <message>
        <source>%1, from %2</source>
        <translation>%1, aus %2</translation>
    </message>
    <message>
        <source>the parallel port at LPT_Address %1</source>
        <translation>der Parallelport an LPT_Address %1</translation>
    </message>
    <message>
        <source>Parallel port at LPT_Address %1</source>
        <translation>Parallelport an LPT_Address %1</translation>
    </message>
    <message>
        <source>parallel-port access is not available on this system</source>
        <translation>Zugriff auf den Parallelport ist auf diesem System nicht möglich</translation>
    </message>
    <message>
        <source>the port cannot be initialised</source>
        <translation>der Port lässt sich nicht initialisieren</translation>
    </message>
    <message>
        <source>out of memory</source>
        <translation>kein Speicher mehr frei</translation>
    </message>
    <message>
        <source>invalid port</source>
        <translation>ungültiger Port</translation>
    </message>
    <message>
        <source>system error</source>
        <translation>Systemfehler</translation>
    </message>
    <message>
        <source>; membership of the lp group gives a user access to the parallel ports</source>
        <translation>; die Mitgliedschaft in der Gruppe lp gibt einem Benutzer Zugriff auf die Parallelports</translation>
    </message>
    <message>
        <source>; another program holds the port</source>
        <translation>; ein anderes Programm belegt den Port</translation>
    </message>
    <message>
        <source>at %1 (LPT_Address %2)</source>
        <translation>bei %1 (LPT_Address %2)</translation>
    </message>
    <message>
        <source>The parallel port %1 cannot be used: %2. Nothing will be measured on the parallel port. Another port can be chosen in the Port menu.</source>
        <translation>Der Parallelport %1 ist nicht benutzbar: %2. Am Parallelport wird nichts gemessen. Im Menü Anschluss lässt sich ein anderer Anschluss wählen.</translation>
    </message>
    <message>
        <source>this system has no parallel port</source>
        <translation>dieses System hat keinen Parallelport</translation>
    </message>
    <message>
        <source>no such port (found: %1)</source>
        <translation>kein solcher Port (gefunden: %1)</translation>
    </message>
    <message>
        <source>no serial port is configured</source>
        <translation>es ist keine serielle Schnittstelle eingestellt</translation>
    </message>
    <message>
        <source>its name holds a NUL byte, which no device name can</source>
        <translation>ihr Name enthält ein NUL-Byte, das kein Gerätename enthalten kann</translation>
    </message>
    <message>
        <source>its name is not valid UTF-8, which the serial port needs</source>
        <translation>ihr Name ist kein gültiges UTF-8, das die serielle Schnittstelle braucht</translation>
    </message>
    <message>
        <source>Device or resource busy: another program holds it</source>
        <translation>Gerät oder Ressource belegt: ein anderes Programm belegt sie</translation>
    </message>
</context>
<context>
    <name>QFileDialog</name>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 existiert bereits.
Soll die Datei ersetzt werden?</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>is no whole number</source>
        <translation>ist keine ganze Zahl</translation>
    </message>
    <message>
        <source>is outside -32768..32767</source>
        <translation>liegt außerhalb von -32768..32767</translation>
    </message>
    <message>
        <source>is too large</source>
        <translation>ist zu groß</translation>
    </message>
    <message>
        <source>is no number</source>
        <translation>ist keine Zahl</translation>
    </message>
    <message>
        <source>is neither %1 nor %2</source>
        <translation>ist weder %1 noch %2</translation>
    </message>
    <message>
        <source>Setting %1 = %2 %3; using %4.</source>
        <translation>Einstellung %1 = %2 %3; verwendet wird %4.</translation>
    </message>
    <message>
        <source>Korvex.ini cannot be read: %1</source>
        <translation>Korvex.ini kann nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>is below 1</source>
        <translation>ist kleiner als 1</translation>
    </message>
    <message>
        <source>is not above 0</source>
        <translation>ist nicht größer als 0</translation>
    </message>
    <message>
        <source>is below 0</source>
        <translation>ist kleiner als 0</translation>
    </message>
    <message>
        <source>is at or above the synthesiser&apos;s highest frequency</source>
        <translation>liegt auf oder über der höchsten Frequenz des Synthesizers</translation>
    </message>
    <message>
        <source>exceeds 32766</source>
        <translation>ist größer als 32766</translation>
    </message>
    <message>
        <source>with Champ %1 exceeds 32767</source>
        <translation>ist mit Champ %1 größer als 32767</translation>
    </message>
    <message>
        <source>is above %1 ms</source>
        <translation>ist größer als %1 ms</translation>
    </message>
    <message>
        <source>is outside 0..1 (0 excluded)</source>
        <translation>liegt außerhalb von 0..1 (0 ausgenommen)</translation>
    </message>
    <message>
        <source>sweeps from or to %1 Hz, at or above the synthesiser&apos;s highest frequency</source>
        <translation>wobbelt von oder bis %1 Hz, auf oder über der höchsten Frequenz des Synthesizers</translation>
    </message>
    <message>
        <source>it is larger than 1 MiB (1048576 bytes), the limit for a settings file</source>
        <translation>sie ist größer als 1 MiB (1048576 Bytes), die Grenze für eine Einstellungsdatei</translation>
    </message>
</context>
<context>
    <name>Sign check</name>
    <message>
        <source>The capacitor is out: the sweep matches Measure A again.</source>
        <translation>Der Kondensator ist entfernt: der Durchlauf gleicht wieder Messung A.</translation>
    </message>
    <message>
        <source>The capacitor is still in: the sweep matches Measure B. Take it out before you measure the load.</source>
        <translation>Der Kondensator ist noch eingesetzt: der Durchlauf gleicht Messung B. Bitte entfernen, bevor die Last gemessen wird.</translation>
    </message>
    <message>
        <source>The sweep matches neither Measure A nor Measure B: is the load connected as in step 1?</source>
        <translation>Der Durchlauf gleicht weder Messung A noch Messung B: ist die Last wie in Schritt 1 angeschlossen?</translation>
    </message>
    <message>
        <source>The sign check works in Reflection mode only.</source>
        <translation>Die Vorzeichenprüfung geht nur in der Betriebsart Reflexion.</translation>
    </message>
    <message>
        <source>Waiting for a sweep: release Hold.</source>
        <translation>Warte auf einen Durchlauf: Halt lösen.</translation>
    </message>
    <message>
        <source>Measuring…</source>
        <translation>Messe…</translation>
    </message>
    <message>
        <source>Two sweeps with the same limits; keep cables still.</source>
        <translation>Zwei Durchläufe mit gleichen Grenzen; Kabel nicht bewegen.</translation>
    </message>
    <message>
        <source>Enter the capacitor&apos;s value in pF (a number above 0).</source>
        <translation>Den Wert des Kondensators in pF eingeben (eine Zahl über 0).</translation>
    </message>
    <message>
        <source>Press Measure A first.</source>
        <translation>Zuerst Messung A drücken.</translation>
    </message>
    <message>
        <source>The limits, the point count or the mode changed after Measure A, so the check was cancelled. Press Measure A again.</source>
        <translation>Nach Messung A haben sich Grenzen, Punktzahl oder Betriebsart geändert, daher wurde die Prüfung abgebrochen. Messung A erneut drücken.</translation>
    </message>
    <message>
        <source>The mode changed, so the check was cancelled.</source>
        <translation>Die Betriebsart hat sich geändert, daher wurde die Prüfung abgebrochen.</translation>
    </message>
    <message>
        <source>A measured. Now insert the %1 pF capacitor in series and press Measure B.</source>
        <translation>A gemessen. Jetzt den Kondensator mit %1 pF in Serie einsetzen und Messung B drücken.</translation>
    </message>
    <message>
        <source>Waiting for the next sweep…</source>
        <translation>Warte auf den nächsten Durchlauf…</translation>
    </message>
    <message>
        <source>Held until the limits, points, mode or port change.</source>
        <translation>Gilt, bis sich Grenzen, Punkte, Betriebsart oder Anschluss ändern.</translation>
    </message>
    <message>
        <source>The port changed, so the check was cancelled.</source>
        <translation>Der Anschluss hat sich geändert, daher wurde die Prüfung abgebrochen.</translation>
    </message>
    <message>
        <source>No point was measured in both sweeps.</source>
        <translation>Kein Punkt wurde in beiden Durchläufen gemessen.</translation>
    </message>
    <message>
        <source>%1 of %2 points sure</source>
        <translation>%1 von %2 Punkten sicher</translation>
    </message>
    <message>
        <source>, %1 real (|X| near 0)</source>
        <translation>, %1 reell (|X| nahe 0)</translation>
    </message>
    <message>
        <source>, %1 unsure</source>
        <translation>, %1 unsicher</translation>
    </message>
    <message>
        <source>The capacitor made almost no change: it is probably not in circuit (still bridged, or B taken before it was inserted), or far larger than the load&apos;s |X| here; use one whose reactance is at most |X|.</source>
        <translation>Der Kondensator hat fast nichts verändert: wahrscheinlich ist er nicht im Kreis (noch überbrückt, oder B vor dem Einsetzen gemessen) oder viel größer als das |X| der Last hier; einen nehmen, dessen Reaktanz höchstens |X| ist.</translation>
    </message>
    <message>
        <source>R changed between the sweeps, so the capacitor was not the only change: a cable or the load moved, or the capacitor is lossy or has long leads. Keep everything still and measure again.</source>
        <translation>R hat sich zwischen den Durchläufen geändert, also war der Kondensator nicht die einzige Änderung: ein Kabel oder die Last wurde bewegt, oder der Kondensator ist verlustbehaftet oder hat lange Anschlüsse. Alles ruhig halten und neu messen.</translation>
    </message>
    <message>
        <source>Sweep B matches neither outcome at many points: check the value in the box against the capacitor inserted.</source>
        <translation>Durchlauf B passt an vielen Punkten zu keinem Ergebnis: den Wert im Feld mit dem eingesetzten Kondensator vergleichen.</translation>
    </message>
    <message>
        <source>Unsure points lie near an open or a short, where the detector reads |X| poorly, or where the capacitor&apos;s reactance is far above |X|; a narrower band, or a capacitor whose reactance is near |X| there, makes more of them sure.</source>
        <translation>Unsichere Punkte liegen nahe Leerlauf oder Kurzschluss, wo der Detektor |X| schlecht misst, oder wo die Reaktanz des Kondensators weit über |X| liegt; ein schmaleres Band oder ein Kondensator mit einer Reaktanz nahe |X| macht mehr davon sicher.</translation>
    </message>
    <message>
        <source>0 (real)</source>
        <translation>0 (reell)</translation>
    </message>
    <message>
        <source>Sign check</source>
        <translation>Vorzeichenprüfung</translation>
    </message>
    <message>
        <source>Series capacitor</source>
        <translation>Serienkondensator</translation>
    </message>
    <message>
        <source>Series capacitor in pF</source>
        <translation>Serienkondensator in pF</translation>
    </message>
    <message>
        <source>1. Connect the load as it is, then press Measure A</source>
        <translation>1. Die Last unverändert anschließen, dann Messung A drücken</translation>
    </message>
    <message>
        <source>Measure A</source>
        <translation>Messung A</translation>
    </message>
    <message>
        <source>2. Insert the capacitor in series between the analyser and the load, then press Measure B</source>
        <translation>2. Den Kondensator in Serie zwischen Analysator und Last einsetzen, dann Messung B drücken</translation>
    </message>
    <message>
        <source>Measure B</source>
        <translation>Messung B</translation>
    </message>
    <message>
        <source>3. Take the capacitor out again and connect the load as in step 1</source>
        <translation>3. Den Kondensator wieder entfernen und die Last wie in Schritt 1 anschließen</translation>
    </message>
    <message>
        <source>Whether the capacitor is out again</source>
        <translation>Ob der Kondensator wieder entfernt ist</translation>
    </message>
    <message>
        <source>Outcome of the sign check</source>
        <translation>Ergebnis der Vorzeichenprüfung</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Corrected by the calibration: %1 of %2 points with their sign</source>
        <translation>Durch die Kalibrierung korrigiert: %1 von %2 Punkten mit ihrem Vorzeichen</translation>
    </message>
    <message>
        <source>, %1 not told (shown as ---)</source>
        <translation>, %1 nicht bestimmt (als --- gezeigt)</translation>
    </message>
    <message>
        <source>The capacitor made almost no difference that the calibration can tell: it is probably not in circuit, or far larger than the load&apos;s |X| here.</source>
        <translation>Der Kondensator machte fast keinen Unterschied, den die Kalibrierung erkennen kann: er ist wohl nicht im Kreis, oder weit größer als das |X| der Last hier.</translation>
    </message>
    <message>
        <source>Points are not told where the capacitor&apos;s reactance is far above |Z|, or where the reading behind it lies at 0 or 180 degrees; a capacitor whose reactance is near |X| there tells more of them.</source>
        <translation>Punkte bleiben unbestimmt, wo der Blindwiderstand des Kondensators weit über |Z| liegt oder die Messung dahinter bei 0 oder 180 Grad liegt; ein Kondensator mit einem Blindwiderstand nahe |X| bestimmt dort mehr davon.</translation>
    </message>
</context>
<context>
    <name>Simulator</name>
    <message>
        <source>The virtual analyser&apos;s reflection load is now read from %1.</source>
        <translation>Die Reflexionslast des virtuellen Analysators wird jetzt aus %1 gelesen.</translation>
    </message>
    <message>
        <source>The virtual analyser&apos;s reflection load could not be read from</source>
        <translation>Die Reflexionslast des virtuellen Analysators konnte nicht gelesen werden aus</translation>
    </message>
    <message>
        <source>Touchstone 1-port</source>
        <translation>Touchstone, Eintor</translation>
    </message>
    <message>
        <source>Outside that range it reads as an open.</source>
        <translation>Außerhalb dieses Bereichs gilt sie als offen.</translation>
    </message>
    <message>
        <source>The virtual analyser&apos;s through is now read from %1.</source>
        <translation>Der Durchgang des virtuellen Analysators wird jetzt aus %1 gelesen.</translation>
    </message>
    <message>
        <source>The virtual analyser&apos;s through could not be read from</source>
        <translation>Der Durchgang des virtuellen Analysators konnte nicht gelesen werden aus</translation>
    </message>
    <message>
        <source>Touchstone</source>
        <translation>Touchstone-Dateien</translation>
    </message>
    <message>
        <source>Outside that range nothing passes.</source>
        <translation>Außerhalb dieses Bereichs geht nichts durch.</translation>
    </message>
    <message>
        <source>The virtual analyser&apos;s bridge is now read from %1.</source>
        <translation>Die Brücke des virtuellen Analysators wird jetzt aus %1 gelesen.</translation>
    </message>
    <message>
        <source>The virtual analyser&apos;s bridge could not be read from</source>
        <translation>Die Brücke des virtuellen Analysators konnte nicht gelesen werden aus</translation>
    </message>
    <message>
        <source>Touchstone 2-port</source>
        <translation>Touchstone, Zweitor</translation>
    </message>
    <message>
        <source>Outside that range it is ideal.</source>
        <translation>Außerhalb dieses Bereichs ist sie ideal.</translation>
    </message>
    <message>
        <source>The sweep leaves %1 (%2): nothing passes there</source>
        <translation>Der Durchlauf verlässt %1 (%2): dort geht nichts durch</translation>
    </message>
    <message>
        <source>The sweep leaves %1 (%2): it reads as an open there</source>
        <translation>Der Durchlauf verlässt %1 (%2): dort gilt die Last als offen</translation>
    </message>
    <message>
        <source>Through: %1, %2</source>
        <translation>Durchgang: %1, %2</translation>
    </message>
    <message>
        <source>Reflection load: %1, %2</source>
        <translation>Reflexionslast: %1, %2</translation>
    </message>
    <message>
        <source>Through from %1: %2; outside that range nothing passes there.</source>
        <translation>Durchgang aus %1: %2; außerhalb dieses Bereichs geht nichts durch.</translation>
    </message>
    <message>
        <source>Reflection load from %1: %2; outside that range it reads as an open there.</source>
        <translation>Reflexionslast aus %1: %2; außerhalb dieses Bereichs gilt sie als offen.</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation>%1 bis %2</translation>
    </message>
    <message>
        <source>%1, %2 point</source>
        <translation>%1, %2 Punkt</translation>
    </message>
    <message>
        <source>%1, %2 points</source>
        <translation>%1, %2 Punkte</translation>
    </message>
    <message>
        <source>a through is read from a .s2p or .s1p file</source>
        <translation>ein Durchgang wird aus einer .s2p- oder .s1p-Datei gelesen</translation>
    </message>
    <message>
        <source>a reflection load is read from a .s1p file</source>
        <translation>eine Reflexionslast wird aus einer .s1p-Datei gelesen</translation>
    </message>
    <message>
        <source>a bridge is read from a .s2p file</source>
        <translation>eine Brücke wird aus einer .s2p-Datei gelesen</translation>
    </message>
    <message>
        <source>[SIMULATOR] %1=%2 cannot be used; the built-in default stays</source>
        <translation>[SIMULATOR] %1=%2 ist nicht verwendbar; die eingebaute Vorgabe bleibt</translation>
    </message>
    <message>
        <source>The virtual analyser&apos;s through is read from %1: %2; outside that range nothing passes</source>
        <translation>Der Durchgang des virtuellen Analysators wird aus %1 gelesen: %2; außerhalb dieses Bereichs geht nichts durch</translation>
    </message>
    <message>
        <source>The virtual analyser&apos;s reflection load is read from %1: %2; outside that range it reads as an open</source>
        <translation>Die Reflexionslast des virtuellen Analysators wird aus %1 gelesen: %2; außerhalb dieses Bereichs gilt sie als offen</translation>
    </message>
    <message>
        <source>[SIMULATOR] Through=file needs %1=PATH; the built-in default stays</source>
        <translation>[SIMULATOR] Through=file braucht %1=PFAD; die eingebaute Vorgabe bleibt</translation>
    </message>
    <message>
        <source>[SIMULATOR] Load=file needs %1=PATH; the built-in default stays</source>
        <translation>[SIMULATOR] Load=file braucht %1=PFAD; die eingebaute Vorgabe bleibt</translation>
    </message>
    <message>
        <source>The virtual analyser&apos;s through cannot be read from %1: %2; the built-in default stays</source>
        <translation>Der Durchgang des virtuellen Analysators kann nicht aus %1 gelesen werden: %2; die eingebaute Vorgabe bleibt</translation>
    </message>
    <message>
        <source>The virtual analyser&apos;s reflection load cannot be read from %1: %2; the built-in default stays</source>
        <translation>Die Reflexionslast des virtuellen Analysators kann nicht aus %1 gelesen werden: %2; die eingebaute Vorgabe bleibt</translation>
    </message>
    <message>
        <source>The virtual analyser&apos;s bridge is read from %1: %2; outside that range it is ideal</source>
        <translation>Die Brücke des virtuellen Analysators wird aus %1 gelesen: %2; außerhalb dieses Bereichs ist sie ideal</translation>
    </message>
    <message>
        <source>[SIMULATOR] Bridge=file needs BridgeFile=PATH; the bridge stays ideal</source>
        <translation>[SIMULATOR] Bridge=file braucht BridgeFile=PFAD; die Brücke bleibt ideal</translation>
    </message>
    <message>
        <source>The virtual analyser&apos;s bridge cannot be read from %1: %2; the bridge stays ideal</source>
        <translation>Die Brücke des virtuellen Analysators kann nicht aus %1 gelesen werden: %2; die Brücke bleibt ideal</translation>
    </message>
</context>
<context>
    <name>Smith chart</name>
    <message>
        <source>Min SWR</source>
        <translation>Min. SWR</translation>
    </message>
    <message>
        <source>Smith Chart</source>
        <translation>Smith-Diagramm</translation>
    </message>
    <message>
        <source>Smith chart of the signed sweep</source>
        <translation>Smith-Diagramm des Durchlaufs mit Vorzeichen</translation>
    </message>
    <message>
        <source>The point under the mouse</source>
        <translation>Der Punkt unter der Maus</translation>
    </message>
    <message>
        <source>Matching network (marker 1)</source>
        <translation>Anpassnetzwerk (Marker 1)</translation>
    </message>
    <message>
        <source>Point at the trace to read its values.</source>
        <translation>Mit der Maus auf die Kurve zeigen, um ihre Werte zu lesen.</translation>
    </message>
    <message>
        <source>nothing</source>
        <translation>nichts</translation>
    </message>
    <message>
        <source>a wire</source>
        <translation>eine Drahtbrücke</translation>
    </message>
    <message>
        <source>Zoomed %1 times: a double click shows the whole chart.</source>
        <translation>%1-fach vergrößert: ein Doppelklick zeigt das ganze Diagramm.</translation>
    </message>
    <message>
        <source>The wheel zooms about the mouse.</source>
        <translation>Das Mausrad vergrößert um die Mausposition.</translation>
    </message>
    <message>
        <source>No sign check yet. The detector gives |X| but not its sign, so no trace is drawn rather than a guessed half. In Reflection mode press &quot;Sign check…&quot; and follow its steps.</source>
        <translation>Noch keine Vorzeichenprüfung. Der Detektor liefert |X|, aber nicht sein Vorzeichen, daher wird keine Kurve gezeichnet statt einer geratenen Hälfte. In der Betriebsart Reflexion „Vorzeichen…“ drücken und den Schritten folgen.</translation>
    </message>
    <message>
        <source>Needs a sign check.</source>
        <translation>Braucht eine Vorzeichenprüfung.</translation>
    </message>
    <message>
        <source>Signed sweep at Z0 = %1 Ω: %2 points sure, %3 unsure (crosses, dashed), %4 real. Dashed circles: SWR 1.5 and 2.</source>
        <translation>Durchlauf mit Vorzeichen bei Z0 = %1 Ω: %2 Punkte sicher, %3 unsicher (Kreuze, gestrichelt), %4 reell. Gestrichelte Kreise: SWR 1.5 und 2.</translation>
    </message>
    <message>
        <source>Marker 1 is off or on a point not measured.</source>
        <translation>Marker 1 ist aus oder auf einem nicht gemessenen Punkt.</translation>
    </message>
    <message>
        <source>At %1: %2 %3%4 Ω to %5 Ω.</source>
        <translation>Bei %1: %2 %3%4 Ω auf %5 Ω.</translation>
    </message>
    <message>
        <source>The sign is unsure here: the networks may be mirrored.</source>
        <translation>Das Vorzeichen ist hier unsicher: die Netzwerke können gespiegelt sein.</translation>
    </message>
    <message>
        <source>Already matched: no network needed.</source>
        <translation>Bereits angepasst: kein Netzwerk nötig.</translation>
    </message>
    <message>
        <source>Across the load %1, then in series %2</source>
        <translation>Parallel zur Last %1, dann in Serie %2</translation>
    </message>
    <message>
        <source>In series with the load %1, then across %2</source>
        <translation>In Serie zur Last %1, dann parallel %2</translation>
    </message>
    <message>
        <source>(sign unsure)</source>
        <translation>(Vorzeichen unsicher)</translation>
    </message>
    <message>
        <source>Signed sweep (cal) at Z0 = %1 Ω, corrected by the calibration: %2 points with their sign, %3 not told (left out). Dashed circles: SWR 1.5 and 2.</source>
        <translation>Durchlauf mit Vorzeichen (cal) bei Z0 = %1 Ω, durch die Kalibrierung korrigiert: %2 Punkte mit ihrem Vorzeichen, %3 nicht bestimmt (ausgelassen). Gestrichelte Kreise: SWR 1,5 und 2.</translation>
    </message>
</context>
<context>
    <name>Status</name>
    <message>
        <source>Closing once the analyser has sent the rest of its reply</source>
        <translation>Schließt, sobald der Analysator den Rest seiner Antwort gesendet hat</translation>
    </message>
    <message>
        <source>The analyser hears no command until its reply is through. Close again to end at once, leaving its output on.</source>
        <translation>Der Analysator hört keinen Befehl, bis seine Antwort durch ist. Erneut schließen, um sofort zu beenden; sein Ausgang bleibt dann an.</translation>
    </message>
    <message>
        <source>Average %1/%2</source>
        <translation>Mittelung %1/%2</translation>
    </message>
    <message>
        <source>The analyser finishes the reply it was sending; it listens again after it</source>
        <translation>Der Analysator beendet die Antwort, die er gerade sendet; danach hört er wieder zu</translation>
    </message>
    <message>
        <source>Every reading group of these replies had a high byte above 3: the reply is shifted or garbled. Sweeping goes on; this line clears with the first point read.</source>
        <translation>Jede Messwertgruppe dieser Antworten hatte ein oberes Byte über 3: die Antwort ist verschoben oder verstümmelt. Es wird weiter gewobbelt; diese Zeile verschwindet mit dem ersten gelesenen Punkt.</translation>
    </message>
    <message>
        <source>Replies unreadable: no point read in %1 sweeps in a row (%2 bad groups)</source>
        <translation>Antworten unlesbar: %1 Durchläufe ohne Punkt (%2 Gruppen defekt)</translation>
    </message>
</context>
<context>
    <name>System</name>
    <message>
        <source>No such file or directory</source>
        <translation>Datei oder Verzeichnis nicht gefunden</translation>
    </message>
    <message>
        <source>Permission denied</source>
        <translation>Keine Berechtigung</translation>
    </message>
    <message>
        <source>Operation not permitted</source>
        <translation>Vorgang nicht zulässig</translation>
    </message>
    <message>
        <source>Is a directory</source>
        <translation>Ist ein Verzeichnis</translation>
    </message>
    <message>
        <source>Not a directory</source>
        <translation>Ist kein Verzeichnis</translation>
    </message>
    <message>
        <source>No space left on device</source>
        <translation>Auf dem Gerät ist kein Speicherplatz mehr frei</translation>
    </message>
    <message>
        <source>Read-only file system</source>
        <translation>Dateisystem ist nur lesbar</translation>
    </message>
    <message>
        <source>Device or resource busy</source>
        <translation>Gerät oder Ressource belegt</translation>
    </message>
    <message>
        <source>File exists</source>
        <translation>Die Datei existiert bereits</translation>
    </message>
    <message>
        <source>Too many levels of symbolic links</source>
        <translation>Zu viele Ebenen symbolischer Verknüpfungen</translation>
    </message>
    <message>
        <source>File name too long</source>
        <translation>Dateiname zu lang</translation>
    </message>
    <message>
        <source>Input/output error</source>
        <translation>Eingabe-/Ausgabefehler</translation>
    </message>
    <message>
        <source>Disk quota exceeded</source>
        <translation>Festplattenkontingent überschritten</translation>
    </message>
    <message>
        <source>No such device or address</source>
        <translation>Kein solches Gerät oder keine solche Adresse</translation>
    </message>
    <message>
        <source>No such device</source>
        <translation>Kein solches Gerät</translation>
    </message>
    <message>
        <source>File too large</source>
        <translation>Datei zu groß</translation>
    </message>
</context>
<context>
    <name>Time domain</name>
    <message>
        <source>The time domain needs the sign of the reflection&apos;s angle, which the detector alone does not give: run the sign check first.</source>
        <translation>Der Zeitbereich braucht das Vorzeichen des Reflexionswinkels, das der Detektor allein nicht liefert: zuerst die Vorzeichenprüfung durchführen.</translation>
    </message>
    <message>
        <source>Fewer than two points of the sweep carry their sign.</source>
        <translation>Weniger als zwei Punkte des Durchlaufs haben ein Vorzeichen.</translation>
    </message>
    <message>
        <source>The sweep&apos;s points are not evenly spaced in frequency.</source>
        <translation>Die Punkte des Durchlaufs liegen nicht in gleichen Frequenzabständen.</translation>
    </message>
    <message>
        <source>The velocity factor must lie above 0.</source>
        <translation>Der Verkürzungsfaktor muss größer als 0 sein.</translation>
    </message>
    <message>
        <source>Low pass needs a sweep that starts at its own step (a harmonic grid): set the limits to the nearest harmonic grid.</source>
        <translation>Tiefpass braucht einen Durchlauf, der bei seiner eigenen Schrittweite beginnt (ein harmonisches Raster): die Grenzen auf das nächste harmonische Raster setzen.</translation>
    </message>
    <message>
        <source>Low pass needs a sweep on a harmonic grid: &quot;Harmonic grid&quot; sets its limits</source>
        <translation>Tiefpass braucht einen Durchlauf auf einem harmonischen Raster: „Harmonisches Raster“ setzt seine Grenzen</translation>
    </message>
    <message>
        <source>Time domain</source>
        <translation>Zeitbereich</translation>
    </message>
    <message>
        <source>Response of the signed sweep against distance</source>
        <translation>Antwort des Durchlaufs mit Vorzeichen über der Entfernung</translation>
    </message>
    <message>
        <source>Range without aliasing</source>
        <translation>Reichweite ohne Aliasing</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>Auflösung</translation>
    </message>
    <message>
        <source>The cursor&apos;s distance and value</source>
        <translation>Entfernung und Wert des Cursors</translation>
    </message>
    <message>
        <source>What the chart shows</source>
        <translation>Was das Diagramm zeigt</translation>
    </message>
    <message>
        <source>Response</source>
        <translation>Antwort</translation>
    </message>
    <message>
        <source>Band pass: return loss</source>
        <translation>Bandpass: Rückflussdämpfung</translation>
    </message>
    <message>
        <source>Low pass: impulse (Ω)</source>
        <translation>Tiefpass: Impuls (Ω)</translation>
    </message>
    <message>
        <source>Low pass: step (Ω)</source>
        <translation>Tiefpass: Sprung (Ω)</translation>
    </message>
    <message>
        <source>Window</source>
        <translation>Fenster</translation>
    </message>
    <message>
        <source>Rectangular</source>
        <translation>Rechteck</translation>
    </message>
    <message>
        <source>Hann</source>
        <translation>Hann</translation>
    </message>
    <message>
        <source>Kaiser β 6</source>
        <translation>Kaiser β 6</translation>
    </message>
    <message>
        <source>Window function</source>
        <translation>Fensterfunktion</translation>
    </message>
    <message>
        <source>Harmonic grid</source>
        <translation>Harmonisches Raster</translation>
    </message>
    <message>
        <source>Velocity factor</source>
        <translation>Verkürzungsfaktor</translation>
    </message>
    <message>
        <source>Faults above</source>
        <translation>Fehlstellen über</translation>
    </message>
    <message>
        <source>Threshold of the fault table in dB</source>
        <translation>Schwelle der Tabelle der Fehlstellen in dB</translation>
    </message>
    <message>
        <source>Show up to</source>
        <translation>Zeigen bis</translation>
    </message>
    <message>
        <source>Distance shown in metres</source>
        <translation>Gezeigte Entfernung in Metern</translation>
    </message>
    <message>
        <source>The table lists the peaks at or above this return loss</source>
        <translation>Die Tabelle zeigt die Spitzen ab dieser Rückflussdämpfung</translation>
    </message>
    <message>
        <source>Faults found, largest first</source>
        <translation>Gefundene Fehlstellen, die größte zuerst</translation>
    </message>
    <message>
        <source>No.</source>
        <translation>Nr.</translation>
    </message>
    <message>
        <source>Distance m</source>
        <translation>Entfernung m</translation>
    </message>
    <message>
        <source>Return loss dB</source>
        <translation>Rückfluss dB</translation>
    </message>
    <message>
        <source>open</source>
        <translation>offen</translation>
    </message>
    <message>
        <source>rectangular</source>
        <translation>Rechteck</translation>
    </message>
    <message>
        <source> In Reflection mode press &quot;Sign check…&quot; and follow its steps; the sweep it signs is shown here.</source>
        <translation> Im Modus Reflexion „Vorzeichen…“ drücken und den Schritten folgen; der Durchlauf mit Vorzeichen erscheint dann hier.</translation>
    </message>
    <message>
        <source>Low pass, Γ at DC %1 from the lowest points.</source>
        <translation>Tiefpass, Γ bei Gleichstrom %1 aus den untersten Punkten.</translation>
    </message>
    <message>
        <source>Band pass: a lone fault peaks at its return loss.</source>
        <translation>Bandpass: eine einzelne Fehlstelle zeigt ihre Rückflussdämpfung als Spitze.</translation>
    </message>
    <message>
        <source> One point without a sign bridged.</source>
        <translation> Ein Punkt ohne Vorzeichen überbrückt.</translation>
    </message>
    <message>
        <source> %1 points without a sign bridged.</source>
        <translation> %1 Punkte ohne Vorzeichen überbrückt.</translation>
    </message>
    <message>
        <source> Low pass needs a harmonic grid: press &quot;Harmonic grid&quot; and sign again.</source>
        <translation> Tiefpass braucht ein harmonisches Raster: „Harmonisches Raster“ drücken und das Vorzeichen neu prüfen.</translation>
    </message>
    <message>
        <source> Click the chart to move the cursor.</source>
        <translation> Ein Klick ins Diagramm setzt den Cursor.</translation>
    </message>
    <message>
        <source>Range without aliasing: %1</source>
        <translation>Reichweite ohne Aliasing: %1</translation>
    </message>
    <message>
        <source>Resolution (%1): %2</source>
        <translation>Auflösung (%1): %2</translation>
    </message>
    <message>
        <source>Cursor at %1: %2 dB</source>
        <translation>Cursor bei %1: %2 dB</translation>
    </message>
    <message>
        <source>Cursor at %1: impulse %2, %3 dB</source>
        <translation>Cursor bei %1: Impuls %2, %3 dB</translation>
    </message>
    <message>
        <source>Cursor at %1: step %2</source>
        <translation>Cursor bei %1: Sprung %2</translation>
    </message>
    <message>
        <source>Set the limits to the nearest harmonic grid (start = step) for the stop and the points in use, which low pass needs</source>
        <translation>Setzt die Grenzen auf das nächste harmonische Raster (Start = Schrittweite) für das eingestellte Ende und die eingestellte Punktzahl, wie Tiefpass es braucht</translation>
    </message>
    <message>
        <source>Empty: up to half as far again as the farthest fault in the table</source>
        <translation>Leer: bis anderthalbmal so weit wie die fernste Fehlstelle der Tabelle</translation>
    </message>
    <message>
        <source>Low pass (cal), Γ at DC %1 from the lowest points.</source>
        <translation>Tiefpass (cal), Γ bei Gleichstrom %1 aus den untersten Punkten.</translation>
    </message>
    <message>
        <source>Band pass (cal): a lone fault peaks at its return loss.</source>
        <translation>Bandpass (cal): eine einzelne Fehlstelle zeigt ihre Rückflussdämpfung als Spitze.</translation>
    </message>
</context>
<context>
    <name>Toolbar</name>
    <message>
        <source>Reflection</source>
        <translation>Reflexion</translation>
    </message>
    <message>
        <source>Cable Loss</source>
        <translation>Kabeldämpfung</translation>
    </message>
    <message>
        <source>Cable Length</source>
        <translation>Kabellänge</translation>
    </message>
    <message>
        <source>Xtal</source>
        <translation>Quarz</translation>
    </message>
    <message>
        <source>Transmission</source>
        <translation>Durchgang</translation>
    </message>
    <message>
        <source>Generator</source>
        <translation>Generator</translation>
    </message>
</context>
<context>
    <name>Window</name>
    <message>
        <source>&amp;OFF</source>
        <translation>&amp;AUS</translation>
    </message>
    <message>
        <source>Sweep chart</source>
        <translation>Wobbeldiagramm</translation>
    </message>
    <message>
        <source>R.L.</source>
        <translation>R.L.</translation>
    </message>
    <message>
        <source>PHASE</source>
        <translation>PHASE</translation>
    </message>
    <message>
        <source>Start frequency of the chart</source>
        <translation>Startfrequenz des Diagramms</translation>
    </message>
    <message>
        <source>Stop frequency of the chart</source>
        <translation>Stoppfrequenz des Diagramms</translation>
    </message>
    <message>
        <source>MARKERS</source>
        <translation>MARKER</translation>
    </message>
    <message>
        <source>Marker 1</source>
        <translation>Marker 1</translation>
    </message>
    <message>
        <source>Click on the chart with the left mouse button to place marker 1</source>
        <translation>Mit der linken Maustaste ins Diagramm klicken, um Marker 1 zu setzen</translation>
    </message>
    <message>
        <source>Marker 2</source>
        <translation>Marker 2</translation>
    </message>
    <message>
        <source>Click on the chart with the right mouse button to place marker 2</source>
        <translation>Mit der rechten Maustaste ins Diagramm klicken, um Marker 2 zu setzen</translation>
    </message>
    <message>
        <source>MARKER 1</source>
        <translation>MARKER 1</translation>
    </message>
    <message>
        <source>MARKER 2</source>
        <translation>MARKER 2</translation>
    </message>
    <message>
        <source>Marker 1 colour</source>
        <translation>Farbe von Marker 1</translation>
    </message>
    <message>
        <source>Marker 2 colour</source>
        <translation>Farbe von Marker 2</translation>
    </message>
    <message>
        <source>Min SWR / Max RL</source>
        <translation>Min. SWR / Max. RL</translation>
    </message>
    <message>
        <source>Minimum</source>
        <translation>Minimum</translation>
    </message>
    <message>
        <source>Marker 3 finds the lowest SWR (the highest return loss) on every sweep</source>
        <translation>Marker 3 sucht in jedem Durchlauf das kleinste SWR (die größte Rückflussdämpfung)</translation>
    </message>
    <message>
        <source>Marker 3 colour</source>
        <translation>Farbe von Marker 3</translation>
    </message>
    <message>
        <source>VALUES</source>
        <translation>WERTE</translation>
    </message>
    <message>
        <source>FREQUENCY</source>
        <translation>FREQUENZ</translation>
    </message>
    <message>
        <source>Marker %1 frequency</source>
        <translation>Frequenz von Marker %1</translation>
    </message>
    <message>
        <source>Marker %1 %2</source>
        <translation>Marker %1 %2</translation>
    </message>
    <message>
        <source>DISPLAY</source>
        <translation>ANZEIGE</translation>
    </message>
    <message>
        <source>Full</source>
        <translation>Voll</translation>
    </message>
    <message>
        <source>Xc/Xl</source>
        <translation>Xc/Xl</translation>
    </message>
    <message>
        <source>Hold</source>
        <translation>Halt</translation>
    </message>
    <message>
        <source>T.L.Cal</source>
        <translation>T.L.-Kal.</translation>
    </message>
    <message>
        <source>Check to calibrate the through path: the next sweep, taken with the loop cable from output to input, becomes 0 dB</source>
        <translation>Anhaken, um den Durchgang zu kalibrieren: der nächste Durchlauf, mit dem Kabel vom Ausgang zum Eingang gemessen, wird zu 0 dB</translation>
    </message>
    <message>
        <source>R.L</source>
        <translation>R.L</translation>
    </message>
    <message>
        <source>Offset</source>
        <translation>Offset</translation>
    </message>
    <message>
        <source>Level offset in dB</source>
        <translation>Pegelversatz in dB</translation>
    </message>
    <message>
        <source>HF AMATEUR BANDS</source>
        <translation>KW-AMATEURBÄNDER</translation>
    </message>
    <message>
        <source>VHF AMATEUR BANDS</source>
        <translation>UKW-AMATEURBÄNDER</translation>
    </message>
    <message>
        <source>UHF/SHF AMATEUR BANDS</source>
        <translation>UHF/SHF-AMATEURBÄNDER</translation>
    </message>
    <message>
        <source>FREQUENCY SWEEP LIMITS</source>
        <translation>WOBBELGRENZEN</translation>
    </message>
    <message>
        <source>MHz  (Start)</source>
        <translation>MHz  (Start)</translation>
    </message>
    <message>
        <source>MHz  (Stop)</source>
        <translation>MHz  (Stopp)</translation>
    </message>
    <message>
        <source>Start frequency in MHz</source>
        <translation>Startfrequenz in MHz</translation>
    </message>
    <message>
        <source>Stop frequency in MHz</source>
        <translation>Stoppfrequenz in MHz</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Merke</translation>
    </message>
    <message>
        <source>Recall</source>
        <translation>Abruf</translation>
    </message>
    <message>
        <source>Sweep the whole range of the analyser</source>
        <translation>Den ganzen Bereich des Analysators wobbeln</translation>
    </message>
    <message>
        <source>Sweep between marker 1 and marker 2</source>
        <translation>Zwischen Marker 1 und Marker 2 wobbeln</translation>
    </message>
    <message>
        <source>Keep these limits for Recall (the button turns red). While it is green, each Zoom keeps the limits it replaces</source>
        <translation>Diese Grenzen für Abruf merken (der Knopf wird rot). Solange er grün ist, merkt sich jeder Zoom die Grenzen, die er ersetzt</translation>
    </message>
    <message>
        <source>CONTROLS</source>
        <translation>STEUERUNG</translation>
    </message>
    <message>
        <source>Bands</source>
        <translation>Bänder</translation>
    </message>
    <message>
        <source>Number of points</source>
        <translation>Anzahl der Punkte</translation>
    </message>
    <message>
        <source>Points</source>
        <translation>Pkt.</translation>
    </message>
    <message>
        <source>Sweep cycle time in ms</source>
        <translation>Zykluszeit eines Durchlaufs in ms</translation>
    </message>
    <message>
        <source>Sweep file on show</source>
        <translation>Angezeigte Wobbeldatei</translation>
    </message>
    <message>
        <source>BANDWIDTH and Q</source>
        <translation>BANDBREITE und Q</translation>
    </message>
    <message>
        <source>Bandwidth</source>
        <translation>Bandbreite</translation>
    </message>
    <message>
        <source>Bandwidth in Hz</source>
        <translation>Bandbreite in Hz</translation>
    </message>
    <message>
        <source>CABLE LENGTH</source>
        <translation>KABELLÄNGE</translation>
    </message>
    <message>
        <source>Meters</source>
        <translation>Meter</translation>
    </message>
    <message>
        <source>Velocity Factor</source>
        <translation>Verk.-Faktor</translation>
    </message>
    <message>
        <source>Cable length in metres</source>
        <translation>Kabellänge in Metern</translation>
    </message>
    <message>
        <source>Velocity factor</source>
        <translation>Verkürzungsfaktor</translation>
    </message>
    <message>
        <source>CABLE LOSS dB</source>
        <translation>KABELDÄMPFUNG dB</translation>
    </message>
    <message>
        <source>Min.</source>
        <translation>Min.</translation>
    </message>
    <message>
        <source>Avg.</source>
        <translation>Mittel</translation>
    </message>
    <message>
        <source>Max.</source>
        <translation>Max.</translation>
    </message>
    <message>
        <source>Cable loss at marker 1 in dB</source>
        <translation>Kabeldämpfung bei Marker 1 in dB</translation>
    </message>
    <message>
        <source>Mean cable loss in dB</source>
        <translation>Mittlere Kabeldämpfung in dB</translation>
    </message>
    <message>
        <source>Cable loss at marker 2 in dB</source>
        <translation>Kabeldämpfung bei Marker 2 in dB</translation>
    </message>
    <message>
        <source>CRYSTAL</source>
        <translation>QUARZ</translation>
    </message>
    <message>
        <source>fs (series)</source>
        <translation>fs (seriell)</translation>
    </message>
    <message>
        <source>Series resonance</source>
        <translation>Serienresonanz</translation>
    </message>
    <message>
        <source>Rm</source>
        <translation>Rm</translation>
    </message>
    <message>
        <source>Motional resistance</source>
        <translation>Serienwiderstand</translation>
    </message>
    <message>
        <source>Lm</source>
        <translation>Lm</translation>
    </message>
    <message>
        <source>Motional inductance</source>
        <translation>dynamische Induktivität</translation>
    </message>
    <message>
        <source>Cm</source>
        <translation>Cm</translation>
    </message>
    <message>
        <source>Motional capacitance</source>
        <translation>dynamische Kapazität</translation>
    </message>
    <message>
        <source>fp (parallel)</source>
        <translation>fp (parallel)</translation>
    </message>
    <message>
        <source>Parallel resonance</source>
        <translation>Parallelresonanz</translation>
    </message>
    <message>
        <source>C0</source>
        <translation>C0</translation>
    </message>
    <message>
        <source>Holder capacitance</source>
        <translation>Halterkapazität</translation>
    </message>
    <message>
        <source>Q</source>
        <translation>Q</translation>
    </message>
    <message>
        <source>Unloaded Q</source>
        <translation>Leerlaufgüte</translation>
    </message>
    <message>
        <source>Crystal %1</source>
        <translation>Quarz: %1</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Zur Liste</translation>
    </message>
    <message>
        <source>No crystal measured yet</source>
        <translation>Noch kein Quarz gemessen</translation>
    </message>
    <message>
        <source>Through ref</source>
        <translation>Durchg.-Ref.</translation>
    </message>
    <message>
        <source>Store this sweep, taken with the fixture bridged by a through, as the reference of the crystal results</source>
        <translation>Diesen Durchlauf, mit überbrückter Halterung gemessen, als Referenz für die Quarzwerte speichern</translation>
    </message>
    <message>
        <source>Sign check…</source>
        <translation>Vorzeichen…</translation>
    </message>
    <message>
        <source>Find the sign of X (inductive or capacitive) from a second sweep with a known capacitor in series</source>
        <translation>Das Vorzeichen von X (induktiv oder kapazitiv) aus einem zweiten Durchlauf mit einem bekannten Serienkondensator bestimmen</translation>
    </message>
    <message>
        <source>ANTENNA</source>
        <translation>ANTENNE</translation>
    </message>
    <message>
        <source>2:1 low Hz</source>
        <translation>2:1 unten Hz</translation>
    </message>
    <message>
        <source>SWR 2 lower edge in Hz</source>
        <translation>Untere Grenze SWR 2 in Hz</translation>
    </message>
    <message>
        <source>2:1 high Hz</source>
        <translation>2:1 oben Hz</translation>
    </message>
    <message>
        <source>SWR 2 upper edge in Hz</source>
        <translation>Obere Grenze SWR 2 in Hz</translation>
    </message>
    <message>
        <source>2:1 width Hz</source>
        <translation>2:1 Breite Hz</translation>
    </message>
    <message>
        <source>SWR 2 bandwidth in Hz</source>
        <translation>Bandbreite SWR 2 in Hz</translation>
    </message>
    <message>
        <source>1.5:1 low Hz</source>
        <translation>1.5:1 unten Hz</translation>
    </message>
    <message>
        <source>SWR 1.5 lower edge in Hz</source>
        <translation>Untere Grenze SWR 1.5 in Hz</translation>
    </message>
    <message>
        <source>1.5:1 high Hz</source>
        <translation>1.5:1 oben Hz</translation>
    </message>
    <message>
        <source>SWR 1.5 upper edge in Hz</source>
        <translation>Obere Grenze SWR 1.5 in Hz</translation>
    </message>
    <message>
        <source>1.5:1 width Hz</source>
        <translation>1.5:1 Breite Hz</translation>
    </message>
    <message>
        <source>SWR 1.5 bandwidth in Hz</source>
        <translation>Bandbreite SWR 1.5 in Hz</translation>
    </message>
    <message>
        <source>Resonance Hz</source>
        <translation>Resonanz Hz</translation>
    </message>
    <message>
        <source>Resonance in Hz</source>
        <translation>Resonanz in Hz</translation>
    </message>
    <message>
        <source>Rs there</source>
        <translation>Rs dort</translation>
    </message>
    <message>
        <source>Rs at the resonance</source>
        <translation>Rs bei der Resonanz</translation>
    </message>
    <message>
        <source>FILTER</source>
        <translation>FILTER</translation>
    </message>
    <message>
        <source>Insertion loss</source>
        <translation>Dämpfung</translation>
    </message>
    <message>
        <source>Insertion loss at the peak</source>
        <translation>Einfügedämpfung am Maximum</translation>
    </message>
    <message>
        <source>Centre Hz</source>
        <translation>Mitte Hz</translation>
    </message>
    <message>
        <source>Centre frequency in Hz</source>
        <translation>Mittenfrequenz in Hz</translation>
    </message>
    <message>
        <source>-3 dB width Hz</source>
        <translation>-3 dB Breite Hz</translation>
    </message>
    <message>
        <source>-3 dB bandwidth in Hz</source>
        <translation>-3-dB-Bandbreite in Hz</translation>
    </message>
    <message>
        <source>-6 dB width Hz</source>
        <translation>-6 dB Breite Hz</translation>
    </message>
    <message>
        <source>-6 dB bandwidth in Hz</source>
        <translation>-6-dB-Bandbreite in Hz</translation>
    </message>
    <message>
        <source>Shape 40/6</source>
        <translation>Form 40/6</translation>
    </message>
    <message>
        <source>Shape factor, -40 dB over -6 dB bandwidth</source>
        <translation>Formfaktor, -40-dB- zu -6-dB-Bandbreite</translation>
    </message>
    <message>
        <source>TRACE ENABLE AND COLOURS</source>
        <translation>KURVEN UND FARBEN</translation>
    </message>
    <message>
        <source>SWR</source>
        <translation>SWR</translation>
    </message>
    <message>
        <source>| Z | [Ω]</source>
        <translation>| Z | [Ω]</translation>
    </message>
    <message>
        <source>|Z|</source>
        <translation>|Z|</translation>
    </message>
    <message>
        <source>R.L. [dB]</source>
        <translation>R.L. [dB]</translation>
    </message>
    <message>
        <source>level</source>
        <translation>Pegel</translation>
    </message>
    <message>
        <source>PHASE [°] </source>
        <translation>PHASE [°] </translation>
    </message>
    <message>
        <source>phase</source>
        <translation>Phase</translation>
    </message>
    <message>
        <source>Rs [Ω]</source>
        <translation>Rs [Ω]</translation>
    </message>
    <message>
        <source>Rs</source>
        <translation>Rs</translation>
    </message>
    <message>
        <source>| Xs | [Ω]</source>
        <translation>| Xs | [Ω]</translation>
    </message>
    <message>
        <source>|Xs|</source>
        <translation>|Xs|</translation>
    </message>
    <message>
        <source>Show the %1 trace</source>
        <translation>Kurve %1 zeigen</translation>
    </message>
    <message>
        <source>%1 trace colour</source>
        <translation>Farbe der Kurve %1</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>Memory</source>
        <translation>Speicher</translation>
    </message>
    <message>
        <source>Keep this sweep on the chart to compare with</source>
        <translation>Diesen Durchlauf zum Vergleich im Diagramm behalten</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Drop the kept sweep</source>
        <translation>Den behaltenen Durchlauf entfernen</translation>
    </message>
    <message>
        <source>Type a frequency (Hz) into a memory box below and press its Set button</source>
        <translation>Eine Frequenz (Hz) in ein Speicherfeld unten eintragen und den Knopf daneben drücken</translation>
    </message>
    <message>
        <source>Generator frequency in Hz</source>
        <translation>Generatorfrequenz in Hz</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Ab</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>Auf</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>LO</source>
        <translation>LO</translation>
    </message>
    <message>
        <source>Generator frequency slider</source>
        <translation>Schieberegler der Generatorfrequenz</translation>
    </message>
    <message>
        <source>HI</source>
        <translation>HI</translation>
    </message>
    <message>
        <source>Memory %1 frequency in Hz</source>
        <translation>Frequenz von Speicher %1 in Hz</translation>
    </message>
    <message>
        <source>Set M&amp;%1</source>
        <translation>Auf M&amp;%1</translation>
    </message>
    <message>
        <source>Tune the generator to the frequency in memory %1</source>
        <translation>Den Generator auf die Frequenz in Speicher %1 stellen</translation>
    </message>
    <message>
        <source>Recall  Preset  Memories</source>
        <translation>Speichervorgaben laden</translation>
    </message>
    <message>
        <source>Put the preset frequencies of the settings file back into the ten memory boxes</source>
        <translation>Die voreingestellten Frequenzen der Einstellungsdatei wieder in die zehn Speicherfelder schreiben</translation>
    </message>
    <message>
        <source>Meter (dBm)</source>
        <translation>Pegel (dBm)</translation>
    </message>
    <message>
        <source>Detected level</source>
        <translation>Gemessener Pegel</translation>
    </message>
    <message>
        <source>Level of a full bar in dBm</source>
        <translation>Pegel bei vollem Balken in dBm</translation>
    </message>
    <message>
        <source>Level of an empty bar in dBm</source>
        <translation>Pegel bei leerem Balken in dBm</translation>
    </message>
    <message>
        <source>Detected level in dBm</source>
        <translation>Gemessener Pegel in dBm</translation>
    </message>
    <message>
        <source>Port in use</source>
        <translation>Benutzter Anschluss</translation>
    </message>
    <message>
        <source>File the virtual analyser reads</source>
        <translation>Datei, die der virtuelle Analysator liest</translation>
    </message>
    <message>
        <source>Sweep status</source>
        <translation>Zustand des Durchlaufs</translation>
    </message>
    <message>
        <source>Sweep progress</source>
        <translation>Fortschritt des Durchlaufs</translation>
    </message>
    <message>
        <source>Averaging progress</source>
        <translation>Fortschritt der Mittelung</translation>
    </message>
    <message>
        <source>Sweep the kept limits again: those of Save, or those before the last Zoom; Save turns green again</source>
        <translation>Die gemerkten Grenzen wieder wobbeln: die von Merke oder die vor dem letzten Zoom; Merke wird wieder grün</translation>
    </message>
    <message>
        <source>Korvex %1 - vector network analyser - by the Korvex team</source>
        <translation>Korvex %1 - vektorieller Netzwerkanalysator - vom Korvex-Team</translation>
    </message>
    <message>
        <source>Xs (checked)</source>
        <translation>Xs (geprüft)</translation>
    </message>
    <message>
        <source>Memory ✓</source>
        <translation>Speicher ✓</translation>
    </message>
    <message>
        <source>Min SWR/Max TL</source>
        <translation>Min. SWR/Max. TL</translation>
    </message>
    <message>
        <source>Min SWR/Max RL</source>
        <translation>Min. SWR/Max. RL</translation>
    </message>
    <message>
        <source>Xl to µH</source>
        <translation>Xl in µH</translation>
    </message>
    <message>
        <source>Xc to pF</source>
        <translation>Xc in pF</translation>
    </message>
    <message>
        <source>&amp;ON</source>
        <translation>&amp;EIN</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>AUS</translation>
    </message>
    <message>
        <source>Out of reach: this synthesiser goes up to %1 MHz</source>
        <translation>Nicht erreichbar: dieser Synthesizer reicht bis %1 MHz</translation>
    </message>
    <message>
        <source>In use: %1. Enter applies the typed text, Escape puts this back.</source>
        <translation>In Gebrauch: %1. Eingabe übernimmt den getippten Text, Escape stellt diesen wieder her.</translation>
    </message>
    <message>
        <source>DELAY</source>
        <translation>LAUFZEIT</translation>
    </message>
    <message>
        <source>Trace</source>
        <translation>Kurve</translation>
    </message>
    <message>
        <source>Show the group delay trace</source>
        <translation>Kurve der Gruppenlaufzeit zeigen</translation>
    </message>
    <message>
        <source>Group delay from the phase slope, on the scale at the right</source>
        <translation>Gruppenlaufzeit aus der Steigung der Phase, auf der Skala rechts</translation>
    </message>
    <message>
        <source>Aperture</source>
        <translation>Apertur</translation>
    </message>
    <message>
        <source>Group delay aperture in points</source>
        <translation>Apertur der Gruppenlaufzeit in Punkten</translation>
    </message>
    <message>
        <source>Points the phase slope is fitted over: more is smoother, fewer follows the delay closer</source>
        <translation>Punkte, über die die Steigung der Phase angepasst wird: mehr glättet, weniger folgt der Laufzeit genauer</translation>
    </message>
    <message>
        <source>points</source>
        <translation>Punkte</translation>
    </message>
    <message>
        <source>Delay at f0</source>
        <translation>Laufzeit f0</translation>
    </message>
    <message>
        <source>Group delay at the centre</source>
        <translation>Gruppenlaufzeit in der Mitte</translation>
    </message>
    <message>
        <source>Delay ripple</source>
        <translation>Welligkeit</translation>
    </message>
    <message>
        <source>Group delay ripple across the -3 dB band</source>
        <translation>Welligkeit der Gruppenlaufzeit über das -3-dB-Band</translation>
    </message>
    <message>
        <source>Points of the sweep on show</source>
        <translation>Punkte des gezeigten Durchlaufs</translation>
    </message>
    <message>
        <source>Points of the next sweep</source>
        <translation>Punkte des nächsten Durchlaufs</translation>
    </message>
    <message>
        <source>Points of the next sweep, 2 to 32766: type or step, then Enter</source>
        <translation>Punkte des nächsten Durchlaufs, 2 bis 32766: tippen oder stufen, dann Enter</translation>
    </message>
    <message>
        <source>MARKER TABLE</source>
        <translation>MARKERTABELLE</translation>
    </message>
    <message>
        <source>Values at the markers</source>
        <translation>Werte an den Markern</translation>
    </message>
    <message>
        <source>Frequency Hz</source>
        <translation>Frequenz Hz</translation>
    </message>
    <message>
        <source>Level dB</source>
        <translation>Pegel dB</translation>
    </message>
    <message>
        <source>Phase °</source>
        <translation>Phase °</translation>
    </message>
    <message>
        <source>Group delay ns</source>
        <translation>Gruppenlaufzeit ns</translation>
    </message>
    <message>
        <source>R.L. dB</source>
        <translation>R.L. dB</translation>
    </message>
    <message>
        <source>Rs Ω</source>
        <translation>Rs Ω</translation>
    </message>
    <message>
        <source>Xs Ω</source>
        <translation>Xs Ω</translation>
    </message>
    <message>
        <source>|Z| Ω</source>
        <translation>|Z| Ω</translation>
    </message>
    <message>
        <source>L or C</source>
        <translation>L oder C</translation>
    </message>
    <message>
        <source>M1</source>
        <translation>M1</translation>
    </message>
    <message>
        <source>M2</source>
        <translation>M2</translation>
    </message>
    <message>
        <source>Best</source>
        <translation>Bester</translation>
    </message>
    <message>
        <source>Marker 1 is off: the left mouse button on the chart places it</source>
        <translation>Marker 1 ist aus: die linke Maustaste auf dem Diagramm setzt ihn</translation>
    </message>
    <message>
        <source>Marker 2 is off: the right mouse button on the chart places it</source>
        <translation>Marker 2 ist aus: die rechte Maustaste auf dem Diagramm setzt ihn</translation>
    </message>
    <message>
        <source>The best point shows while Minimum is checked</source>
        <translation>Der beste Punkt erscheint, solange Minimum angekreuzt ist</translation>
    </message>
    <message>
        <source>Xs, the phase and L or C signed by the sign check</source>
        <translation>Xs, die Phase und L oder C mit dem Vorzeichen der Vorzeichenprüfung</translation>
    </message>
    <message>
        <source>The sign of Xs is not known: L if it is positive, C if negative (the sign check tells)</source>
        <translation>Das Vorzeichen von Xs ist nicht bekannt: L, wenn es positiv ist, C, wenn negativ (die Vorzeichenprüfung sagt es)</translation>
    </message>
    <message>
        <source>M2 − M1</source>
        <translation>M2 − M1</translation>
    </message>
    <message>
        <source>Needs both markers on</source>
        <translation>Braucht beide Marker an</translation>
    </message>
    <message>
        <source>M%1 stands for %2 Hz, outside this sweep: it waits at the nearer edge and goes back once a sweep holds it</source>
        <translation>M%1 steht für %2 Hz, außerhalb dieses Durchlaufs: er wartet am näheren Rand und kehrt zurück, sobald ein Durchlauf die Frequenz enthält</translation>
    </message>
    <message>
        <source>VALUES (cal)</source>
        <translation>WERTE (cal)</translation>
    </message>
    <message>
        <source>Xs (cal)</source>
        <translation>Xs (cal)</translation>
    </message>
    <message>
        <source>ANTENNA (cal)</source>
        <translation>ANTENNE (cal)</translation>
    </message>
    <message>
        <source>MARKER TABLE (cal)</source>
        <translation>MARKERTABELLE (cal)</translation>
    </message>
    <message>
        <source>Corrected by the bridge calibration, with the sign of Xs, the phase and L or C</source>
        <translation>Durch die Brückenkalibrierung korrigiert, mit dem Vorzeichen von Xs, der Phase und L oder C</translation>
    </message>
</context>
</TS>
