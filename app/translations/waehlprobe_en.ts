<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>Text</name>
    <message>
        <location filename="../measure/draw_digit_strip.cpp" line="+59"/>
        <source>zu</source>
        <translation>shut</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>auf</source>
        <translation>open</translation>
    </message>
    <message>
        <location line="+44"/>
        <source>- kein nsa extra angeschlossen -</source>
        <translation>- no separate nsa wired -</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>- kein nsr extra angeschlossen -</source>
        <translation>- no separate nsr wired -</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>- nur Beispiel für einen idealen Nummernschalter ! -</source>
        <translation>- only an example of an ideal dial ! -</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>veränderte Kompensierung der Prellzeit !</source>
        <translation>bounce compensation changed !</translation>
    </message>
    <message>
        <location filename="../measure/print_view.cpp" line="+33"/>
        <source>Anschluss bekannter Nummernschalter (ohne Gewähr auf Richtigkeit und Vollständigkeit):</source>
        <translation>Wiring of known dials (no guarantee of accuracy or completeness):</translation>
    </message>
    <message>
        <location filename="../measure/save_test_strip.cpp" line="+25"/>
        <source>NS-Prüfstreifen.bmp</source>
        <translation>dial-test-strip.bmp</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../report/save_session_csv.cpp" line="+41"/>
        <source>Bitte Dateinamen zum Speichern eingeben</source>
        <translation>Please enter a file name to save to</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Image (*.BMP)||Messwerte CSV (*.csv)|*.csv</source>
        <translation>Image (*.BMP)||Measured values CSV (*.csv)|*.csv</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Prüfstreifen wurde gespeichert</source>
        <translation>Test strip saved</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Prüfstreifen wurde nicht gespeichert</source>
        <translation>Test strip not saved</translation>
    </message>
    <message>
        <location filename="../measure/timing_note.cpp" line="+20"/>
        <location filename="../report/report_texts.cpp" line="+204"/>
        <source>Messlücke </source>
        <translation>Measuring gap </translation>
    </message>
    <message>
        <location line="+7"/>
        <location filename="../report/report_texts.cpp" line="-4"/>
        <source> Flanke verloren</source>
        <translation> edge lost</translation>
    </message>
    <message>
        <location line="+0"/>
        <location filename="../report/report_texts.cpp" line="+0"/>
        <source> Flanken verloren</source>
        <translation> edges lost</translation>
    </message>
    <message>
        <location line="+2"/>
        <source> – Ziffer bitte neu wählen</source>
        <translation> – please dial the digit again</translation>
    </message>
    <message>
        <location filename="../report/report_cells.cpp" line="+14"/>
        <location line="+5"/>
        <source>Nr.</source>
        <translation>No.</translation>
    </message>
    <message>
        <location line="-5"/>
        <location line="+5"/>
        <source>Impulse</source>
        <translation>Pulses</translation>
    </message>
    <message>
        <location line="-5"/>
        <location line="+5"/>
        <location filename="../report/trend_page.cpp" line="+188"/>
        <location filename="../shell/gauge_faces.cpp" line="+34"/>
        <source>Hz</source>
        <translation>pps</translation>
    </message>
    <message>
        <location line="-5"/>
        <location line="+5"/>
        <location filename="../report/trend_page.cpp" line="+2"/>
        <source>% zu</source>
        <translation>% brk</translation>
    </message>
    <message>
        <location line="-5"/>
        <source>Periode ms (min - max)</source>
        <translation>Period ms (min - max)</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>1. Periode</source>
        <translation>1st period</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Öffnung 1. / übrige</source>
        <translation>Break 1st / rest</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>nsa vor / nach ms</source>
        <translation>nsa bef./aft. ms</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>nsr vor / nach ms</source>
        <translation>nsr bef./aft. ms</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Periode ms (min-max)</source>
        <translation>Period ms (min-max)</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>1. Per.</source>
        <translation>1st per.</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Öffn. 1./übr.</source>
        <translation>Break 1st/rest</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>nsa vor/nach</source>
        <translation>nsa bef./aft.</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>nsr vor/nach</source>
        <translation>nsr bef./aft.</translation>
    </message>
    <message>
        <location line="+106"/>
        <source>Mittel </source>
        <translation>Mean </translation>
    </message>
    <message>
        <location line="+1"/>
        <source> Hz</source>
        <translation> pps</translation>
    </message>
    <message>
        <location line="+4"/>
        <location line="+2"/>
        <source> % zu</source>
        <translation> % break</translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+24"/>
        <source> von </source>
        <translation> of </translation>
    </message>
    <message>
        <location line="-22"/>
        <source> beurteilten Ziffer außer Toleranz</source>
        <translation> judged digit out of tolerance</translation>
    </message>
    <message>
        <location line="+0"/>
        <source> beurteilten Ziffern außer Toleranz</source>
        <translation> judged digits out of tolerance</translation>
    </message>
    <message>
        <location line="+5"/>
        <source> Ziffer nicht beurteilt</source>
        <translation> digit not judged</translation>
    </message>
    <message>
        <location line="+0"/>
        <source> Ziffern nicht beurteilt</source>
        <translation> digits not judged</translation>
    </message>
    <message>
        <location line="+5"/>
        <source> weitere nicht aufgenommen (Reihe voll)</source>
        <translation> more not kept (series full)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>,  mit EP</source>
        <translation>,  with EP</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Seite </source>
        <translation>Page </translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Messbericht der Reihe vom </source>
        <translation>Test report of the series of </translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Messbericht der Reihe</source>
        <translation>Test report of the series</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>: nsi zweimal im Abstand von </source>
        <translation>: nsi read twice, </translation>
    </message>
    <message>
        <location line="+2"/>
        <source> ms gelesen (Prellkompensation, ungenaue Gesamtprüfung)</source>
        <translation> ms apart (bounce compensation, less exact overall test)</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>Abschnitt </source>
        <translation>Stretch </translation>
    </message>
    <message>
        <location line="+2"/>
        <source> (justiert): </source>
        <translation> (adjusted): </translation>
    </message>
    <message>
        <location line="+3"/>
        <source> Hz ± </source>
        <translation> pps ± </translation>
    </message>
    <message>
        <location line="+4"/>
        <source> % zu ± </source>
        <translation> % break ± </translation>
    </message>
    <message>
        <location line="+5"/>
        <location filename="../report/trend_page.cpp" line="-53"/>
        <source> Ziffer</source>
        <translation> digit</translation>
    </message>
    <message>
        <location line="+0"/>
        <location filename="../report/trend_page.cpp" line="+0"/>
        <source> Ziffern</source>
        <translation> digits</translation>
    </message>
    <message>
        <location line="+4"/>
        <source> nicht im Mittel</source>
        <translation> not in the mean</translation>
    </message>
    <message>
        <location filename="../report/report_page.cpp" line="+41"/>
        <source>Urteil nach Norm</source>
        <translation>Verdict against the norm</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>Noch keine Ziffer gemessen: Prüfung einschalten und die Ziffern 2 bis 0 wählen.</source>
        <translation>No digit measured yet: switch the test on and dial the digits 2 to 0.</translation>
    </message>
    <message>
        <location filename="../report/report_paper.cpp" line="+76"/>
        <source>Noch keine Ziffer gemessen.</source>
        <translation>No digit measured yet.</translation>
    </message>
    <message>
        <location filename="../report/report_texts.cpp" line="-179"/>
        <source>nicht messbar – neu wählen</source>
        <translation>not measurable – dial again</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>nsi prellt vielleicht – mit EP neu wählen</source>
        <translation>nsi may bounce – dial again with EP</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>nicht messbar – Adapter meldet zu spät</source>
        <translation>not measurable – the adapter reports too late</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>zu langsam</source>
        <translation>too slow</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>zu schnell</source>
        <translation>too fast</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Anlauf zu langsam</source>
        <translation>slow start</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Anlauf zu schnell</source>
        <translation>fast start</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ablauf ungleichmäßig</source>
        <translation>irregular run</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Pause zu kurz</source>
        <translation>percent break too high</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Pause zu lang</source>
        <translation>percent break too low</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>nsi prellt</source>
        <translation>pulsing contact bounces</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>mehr als 10 Impulse</source>
        <translation>more than 10 pulses</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>nsi bleibt offen</source>
        <translation>nsi stays open</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>nsa schaltet zu spät</source>
        <translation>nsa switches too late</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>nsa schaltet zu früh</source>
        <translation>nsa switches too early</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>nsa kommt nicht zurück</source>
        <translation>nsa does not return</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>nsa kommt zu spät zurück</source>
        <translation>nsa returns too late</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>nsr schaltet zu spät</source>
        <translation>nsr switches too late</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>nsr schaltet zu früh</source>
        <translation>nsr switches too early</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>nsr kommt nicht zurück</source>
        <translation>nsr does not return</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>nsr kommt zu spät zurück</source>
        <translation>nsr returns too late</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Anlauf zu langsam: Regler reinigen und ölen</source>
        <translation>slow start: clean and oil the governor</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ablauf ungleichmäßig: Regler prüfen</source>
        <translation>irregular run: check the governor</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Impuls/Pause-Verhältnis außerhalb der Toleranz: nsi-Kontakt nachstellen</source>
        <translation>percent break out of tolerance: adjust the pulsing contact springs</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>nsi prellt: Impulskontakt reinigen und nachstellen</source>
        <translation>pulsing contact bounces: clean and adjust it</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>mehr als 10 Impulse: Fingeranschlag und nsi prüfen</source>
        <translation>more than 10 pulses: check the finger stop and the pulsing contact</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>nsi bleibt offen: Impulskontakt und Leitung prüfen</source>
        <translation>nsi stays open: check the pulsing contact and its wiring</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>zu langsam: Regler nachstellen</source>
        <translation>too slow: adjust the governor</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>zu schnell: Regler nachstellen</source>
        <translation>too fast: adjust the governor</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>nsa und nsr schalten im Impulszug: nachstellen</source>
        <translation>nsa and nsr switch inside the pulse train: adjust them</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>nsa schaltet im Impulszug: nachstellen</source>
        <translation>nsa switches inside the pulse train: adjust it</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>nsr schaltet im Impulszug: nachstellen</source>
        <translation>nsr switches inside the pulse train: adjust it</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>nsa und nsr kommen nicht rechtzeitig zurück: Kontakte prüfen</source>
        <translation>nsa and nsr do not return in time: check the contacts</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>nsa kommt nicht rechtzeitig zurück: Kontakt prüfen</source>
        <translation>nsa does not return in time: check the contact</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>nsr kommt nicht rechtzeitig zurück: Kontakt prüfen</source>
        <translation>nsr does not return in time: check the contact</translation>
    </message>
    <message>
        <location line="+83"/>
        <source>in Toleranz</source>
        <translation>in tolerance</translation>
    </message>
    <message>
        <location line="+3"/>
        <source> (Anteil nsi zu nicht beurteilt)</source>
        <translation> (percent break not judged)</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>keine Ziffer gemessen</source>
        <translation>no digit measured</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>keine Ziffer messbar</source>
        <translation>no digit measurable</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>in Ordnung</source>
        <translation>in order</translation>
    </message>
    <message>
        <location line="+3"/>
        <source> Ziffer nicht messbar – neu wählen</source>
        <translation> digit not measurable – dial again</translation>
    </message>
    <message>
        <location line="+0"/>
        <source> Ziffern nicht messbar – neu wählen</source>
        <translation> digits not measurable – dial again</translation>
    </message>
    <message>
        <location line="+1"/>
        <source> Ziffer: nsi prellt vielleicht – mit EP neu wählen</source>
        <translation> digit: nsi may bounce – dial again with EP</translation>
    </message>
    <message>
        <location line="+0"/>
        <source> Ziffern: nsi prellt vielleicht – mit EP neu wählen</source>
        <translation> digits: nsi may bounce – dial again with EP</translation>
    </message>
    <message>
        <location line="+1"/>
        <source> Ziffer nicht messbar: Latenz-Timer des Adapters auf 1 ms setzen (README)</source>
        <translation> digit not measurable: set the adapter&apos;s latency timer to 1 ms (README)</translation>
    </message>
    <message>
        <location line="+0"/>
        <source> Ziffern nicht messbar: Latenz-Timer des Adapters auf 1 ms setzen (README)</source>
        <translation> digits not measurable: set the adapter&apos;s latency timer to 1 ms (README)</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Latenz-Timer </source>
        <translation>latency timer </translation>
    </message>
    <message>
        <location line="+30"/>
        <source>Norm %1: Periode %2 ms (%3 - %4 ms), nsi %5 % zu (%6 - %7 %), nsa und nsr schalten außerhalb des Impulszugs</source>
        <translation>Standard %1: %8 pps (%9 pps), %5 % break (%6 - %7 %), nsa and nsr switch outside the pulse train</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Norm %1: Periode %2 ms (%3 - %4 ms), Anteil nsi zu nicht beurteilt (keine belegte Toleranz), nsa und nsr schalten außerhalb des Impulszugs</source>
        <translation>Standard %1: %8 pps (%9 pps), percent break shown but not judged (no tolerance with a source), nsa and nsr switch outside the pulse train</translation>
    </message>
    <message>
        <location filename="../report/save_files.cpp" line="+78"/>
        <source>Erfolg !</source>
        <translation>Done !</translation>
    </message>
    <message>
        <location line="+0"/>
        <location filename="../shell/options.cpp" line="+84"/>
        <source>Fehler !</source>
        <translation>Error !</translation>
    </message>
    <message>
        <location filename="../report/save_series_csv.cpp" line="+21"/>
        <source>Nr.;Impuls;öffnet ms;schließt ms;Öffnung ms;Schließung ms;Periode ms;Impulse;Ziffer;Frequenz Hz;nsi zu %;Periode Mittel ms;kürzeste Periode ms;längste Periode ms;1. Periode ms;nsa vor ms;nsa nach ms;nsr vor ms;nsr nach ms;größte Messlücke ms;verlorene Flanken;EP;Urteil</source>
        <translation>No.,pulse,opens ms,closes ms,break ms,make ms,period ms,pulses,digit,pulse speed pps,break %,mean period ms,shortest period ms,longest period ms,first period ms,nsa before ms,nsa after ms,nsr before ms,nsr after ms,largest gap ms,lost edges,EP,verdict</translation>
    </message>
    <message>
        <location line="+55"/>
        <source>Messwerte wurden gespeichert</source>
        <translation>The measured values were saved</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Messwerte wurden nicht gespeichert</source>
        <translation>The measured values were not saved</translation>
    </message>
    <message>
        <location filename="../report/save_session_csv.cpp" line="-30"/>
        <source>Nr.;Abschnitt;Beginn des Abschnitts;Prüfung;Datum;Uhrzeit;Impulse;Ziffer;Frequenz Hz;nsi zu %;Urteil</source>
        <translation>No.,stretch,stretch begins,test,date,time,pulses,digit,pulse speed pps,break %,verdict</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>justiert</source>
        <translation>adjusted</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../report/trend_page.cpp" line="-40"/>
        <source>Prüfung</source>
        <translation>test</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Verlauf der Sitzung CSV (*.csv)|*.csv</source>
        <translation>Session trend CSV (*.csv)|*.csv</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Verlauf wurde gespeichert</source>
        <translation>The trend was saved</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Verlauf wurde nicht gespeichert</source>
        <translation>The trend was not saved</translation>
    </message>
    <message>
        <location filename="../report/trend_page.cpp" line="+0"/>
        <location filename="../shell/main_window_labels.cpp" line="+39"/>
        <source>Justiert</source>
        <translation>Tuned</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>Verlauf der Sitzung: </source>
        <translation>Session trend: </translation>
    </message>
    <message>
        <location line="+5"/>
        <source> Abschnitt</source>
        <translation> stretch</translation>
    </message>
    <message>
        <location line="+0"/>
        <source> Abschnitte</source>
        <translation> stretches</translation>
    </message>
    <message>
        <location line="+4"/>
        <source> weitere nicht aufgenommen (Sitzung voll)</source>
        <translation> more not kept (session full)</translation>
    </message>
    <message>
        <location line="+42"/>
        <source>grün: Toleranz, Linie: Sollwert nach Norm </source>
        <translation>green: tolerance, line: nominal value of the norm </translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Noch keine Ziffer in dieser Sitzung: Prüfung einschalten und wählen; &quot;Justiert&quot; trennt vor und nach dem Justieren.</source>
        <translation>No digit in this session yet: switch the test on and dial; &quot;Adjusted&quot; separates before and after an adjustment.</translation>
    </message>
    <message>
        <location filename="../report/trend_view.cpp" line="+49"/>
        <source>Den Verlauf der Sitzung mit </source>
        <translation>Clear the session trend with </translation>
    </message>
    <message>
        <location line="+2"/>
        <source> Ziffer löschen?</source>
        <translation> digit?</translation>
    </message>
    <message>
        <location line="+0"/>
        <source> Ziffern löschen?</source>
        <translation> digits?</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>

Er wurde weder gespeichert noch gedruckt.</source>
        <translation>

It was neither saved nor printed.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Verlauf löschen</source>
        <translation>Clear the trend</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Wählprobe – Verlauf der Sitzung</source>
        <translation>Wählprobe – session trend</translation>
    </message>
    <message>
        <location filename="../shell/com_port.cpp" line="+21"/>
        <location line="+73"/>
        <location filename="../shell/port_faults.cpp" line="+96"/>
        <location line="+28"/>
        <source>COM Port Information</source>
        <translation>COM port information</translation>
    </message>
    <message>
        <location line="-35"/>
        <source>COM Port </source>
        <translation>COM port </translation>
    </message>
    <message>
        <location line="+2"/>
        <source> gefunden</source>
        <translation> found</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>COM Port auswählen:</source>
        <translation>Choose the COM port:</translation>
    </message>
    <message>
        <location line="+14"/>
        <source> wird verwendet</source>
        <translation> will be used</translation>
    </message>
    <message>
        <location line="+3"/>
        <source> nicht nutzbar !</source>
        <translation> cannot be used !</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Keinen COM Port gefunden !</source>
        <translation>No COM port found !</translation>
    </message>
    <message>
        <location line="+18"/>
        <source> gefunden und verwenden</source>
        <translation> found and will be used</translation>
    </message>
    <message>
        <location filename="../shell/gauge_faces.cpp" line="-2"/>
        <source>Impulsfrequenz</source>
        <translation>Pulse speed</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&lt; zu langsam                   zu schnell &gt;</source>
        <translation>&lt; too slow                            too fast &gt;</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Impuls/Pausenverhältnis</source>
        <translation>Break/make ratio</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>% nsi geschlossen</source>
        <translation>% make (nsi closed)</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>zur Prüfung</source>
        <translation>For testing,</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Wahl der</source>
        <translation>dial the</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ziffern 2-0</source>
        <translation>digits 2-0</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>verwenden !</source>
        <translation>only !</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Wahl der Ziffer 2 bis 0 </source>
        <translation>Dial a digit from 2 to 0 </translation>
    </message>
    <message>
        <location filename="../shell/main_loop.cpp" line="+19"/>
        <location filename="../shell/main_window_labels.cpp" line="-8"/>
        <source>Programm Ende</source>
        <translation>Exit program</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Die gemessenen Ziffern wurden weder gespeichert noch gedruckt.

Programm trotzdem beenden?</source>
        <translation>The measured digits have been neither saved nor printed.

Exit the program anyway?</translation>
    </message>
    <message>
        <location line="+68"/>
        <source>Kein COM Port: die Prüfung kann nicht laufen.

</source>
        <translation>No COM port: the test cannot run.

</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+17"/>
        <source>Keine Prüfung möglich !</source>
        <translation>Test not possible !</translation>
    </message>
    <message>
        <location line="-12"/>
        <location filename="../shell/main_window_labels.cpp" line="+42"/>
        <source>Prüfung AUSSCHALTEN</source>
        <translation>Switch test OFF</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>nsi ist offen oder nicht angeschlossen</source>
        <translation>nsi is open or not connected</translation>
    </message>
    <message>
        <location line="+32"/>
        <location filename="../shell/main_window_labels.cpp" line="+1"/>
        <source>Prüfung EINSCHALTEN</source>
        <translation>Switch test ON</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>Vorsicht !  Nur zur Fehlereigrenzung ändern !</source>
        <translation>Caution !  Change only to track down a fault !</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>1ms ist Norm, 2-10 möglich (ungenaue Gesamtprüfung!)</source>
        <translation>1 ms is standard, 2-10 possible (overall test less accurate!)</translation>
    </message>
    <message>
        <location filename="../shell/main_window_labels.cpp" line="-60"/>
        <source>Prüfen und Einstellen mechanischer Nummernschalter V1.2.1   (Bildschirmauflösung 1280x600 oder höher)</source>
        <translation>Testing and adjusting mechanical dials V1.2.1   (screen resolution 1280x600 or higher)</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Norm ist 10Hz (Toleranz 9,1 - 11,1Hz)</source>
        <translation>Standard is 10 pps (tolerance 9.1 - 11.1 pps)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Norm ist 1:1,6 nsi 38,5% zu (Toleranz 1:1,3 - 1:1,9 nsi 34,5 - 43,5% zu)</source>
        <translation>Standard is break/make 1.6:1, 38.5% make (tolerance 1.3:1 - 1.9:1, 34.5 - 43.5% make)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Idealer Nummernschalter</source>
        <translation>Ideal dial</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Druck Prüfstreifen / Hilfe</source>
        <translation>Print test strips / help</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Speichern Prüfstreifen (BMP)</source>
        <translation>Save test strips (BMP)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Hilfe COM und Programm</source>
        <translation>Help: COM port, program</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Nur zur Fehlereingrenzung nsi !</source>
        <translation>Only for tracking down nsi faults !</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Bericht</source>
        <translation>Report</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Messbericht der Reihe: jede Ziffer Impuls für Impuls, mit Urteil nach Norm</source>
        <translation>Test report of the series: every digit pulse by pulse, judged against the standard</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>vorige Seite des Berichts</source>
        <translation>previous page of the report</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>nächste Seite des Berichts</source>
        <translation>next page of the report</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Verlauf</source>
        <translation>Trend</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Verlauf der Sitzung: jede Ziffer seit dem Start, vor und nach dem Justieren</source>
        <translation>Trend of the session: every digit since the start, before and after adjusting</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Hier justiert: die folgenden Ziffern bilden im Verlauf einen neuen Abschnitt</source>
        <translation>Adjusted here: the following digits start a new section of the trend</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Verlauf der Sitzung löschen und neu beginnen (fragt vorher)</source>
        <translation>Clear the session&apos;s trend and start afresh (asks first)</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../shell/options.cpp" line="-60"/>
        <source>Norm</source>
        <translation>Norm</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Sprache (Deutsch, English), Norm und Zählweise der Ziffern wählen</source>
        <translation>Choose the language (Deutsch, English), the standard and the digit coding</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Fernsprechapparat/Nummernschalter</source>
        <translation>Telephone/dial</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Hersteller</source>
        <translation>Manufacturer</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Bemerkungen und Besonderheiten</source>
        <translation>Remarks and special points</translation>
    </message>
    <message>
        <location filename="../shell/port_faults.cpp" line="-83"/>
        <source> ist vorhanden, aber Ihr Benutzer darf es nicht öffnen.
Abhilfe: den Benutzer in die Gruppe dialout aufnehmen:
    sudo usermod -aG dialout $USER
danach ab- und wieder anmelden.</source>
        <translation> is present, but your user may not open it.
Remedy: add the user to the group dialout:
    sudo usermod -aG dialout $USER
then log out and log in again.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>keine Berechtigung zum Öffnen; Benutzer in die Gruppe dialout aufnehmen (sudo usermod -aG dialout $USER), danach ab- und wieder anmelden</source>
        <translation>no permission to open it; add the user to the group dialout (sudo usermod -aG dialout $USER), then log out and log in again</translation>
    </message>
    <message>
        <location line="+6"/>
        <source> ist von einem anderen Programm belegt.
Abhilfe: das andere Programm beenden (ein Terminalprogramm, ModemManager, brltty ...)</source>
        <translation> is held by another program.
Remedy: end the other program (a terminal program, ModemManager, brltty ...)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>von einem anderen Programm belegt</source>
        <translation>held by another program</translation>
    </message>
    <message>
        <location line="+5"/>
        <source> ist nicht mehr vorhanden (Adapter abgezogen?).
Abhilfe: den Adapter einstecken und die Prüfung neu einschalten.</source>
        <translation> is no longer present (adapter unplugged?).
Remedy: plug the adapter in and switch the test on again.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>nicht vorhanden (Adapter abgezogen?)</source>
        <translation>not present (adapter unplugged?)</translation>
    </message>
    <message>
        <location line="+14"/>
        <source> und Wählprobe neu starten.</source>
        <translation> and start Wählprobe again.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source> und die Prüfung neu einschalten.</source>
        <translation> and switch the test on again.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Verbindung während der Prüfung verloren (Adapter abgezogen?)</source>
        <translation>connection lost during the test (adapter unplugged?)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Die Verbindung zu </source>
        <translation>The connection to </translation>
    </message>
    <message>
        <location line="+2"/>
        <source> ist während der Prüfung abgerissen (Adapter abgezogen?).
Ab da zählten alle Kontakte als offen: Prüfstreifen aus dieser Zeit nicht verwenden.

Abhilfe: den Adapter wieder einstecken und die Prüfung neu einschalten.</source>
        <translation> was lost during the test (adapter unplugged?).
From then on every contact counted as open: do not use the test strips from that time.

Remedy: plug the adapter in again and switch the test on again.</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>: Latenz-Timer </source>
        <translation>: latency timer </translation>
    </message>
    <message>
        <location line="+2"/>
        <source> ms; udev-Regel, die ihn auf 1 ms setzt: </source>
        <translation> ms; udev rule that sets it to 1 ms: </translation>
    </message>
    <message>
        <location line="+7"/>
        <source>: der USB-Adapter meldet Kontaktwechsel erst nach bis zu </source>
        <translation>: the USB adapter reports contact changes only after up to </translation>
    </message>
    <message>
        <location line="+2"/>
        <source> ms (Latenz-Timer). Die Zeiten der Prüfstreifen werden so ungenau.

Abhilfe (einmalig, als root): die Datei /etc/udev/rules.d/99-waehlprobe.rules mit dieser Zeile anlegen:
</source>
        <translation> ms (latency timer). This makes the timings on the test strips inaccurate.

Remedy (once, as root): create the file /etc/udev/rules.d/99-waehlprobe.rules with this line:
</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>
danach den Adapter neu einstecken.</source>
        <translation>
then plug the adapter in again.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>die Schnittstelle meldet das Schließen von nsa (RI) nicht</source>
        <translation>the port does not report nsa closing (RI)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>der Treiber weckt bei Kontaktwechseln nicht auf</source>
        <translation>the driver does not wake on contact changes</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>der Treiber bietet kein Warten auf Kontaktwechsel</source>
        <translation>the driver offers no wait for contact changes</translation>
    </message>
    <message>
        <location line="+6"/>
        <source> (TIOCMIWAIT); die Kontakte werden jede Millisekunde gelesen</source>
        <translation> (TIOCMIWAIT); the contacts are read every millisecond</translation>
    </message>
    <message>
        <location filename="../shell/port_faults.h" line="+10"/>
        <source>Einen seriellen Adapter (USB oder COM) mit dem Nummernschalter anschließen und Wählprobe neu starten.
Wird er dann nicht gefunden: README, Abschnitt &quot;Troubleshooting&quot;.</source>
        <translation>Connect a serial adapter (USB or COM) to the dial and start Wählprobe again.
If it is still not found: README, section &quot;Troubleshooting&quot;.</translation>
    </message>
    <message>
        <location filename="../shell/reference_table.cpp" line="+21"/>
        <source>br frei lassen</source>
        <translation>leave br unconnected</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>NS hat keinen nsr</source>
        <translation>dial has no nsr</translation>
    </message>
    <message>
        <location filename="../shell/start_up.cpp" line="+42"/>
        <source>Meldung</source>
        <translation>Message</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Das Programm ist schon gestartet !</source>
        <translation>The program is already running !</translation>
    </message>
    <message>
        <location filename="../shell/options.cpp" line="-1"/>
        <source>Sprache</source>
        <translation>Language</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Deutsche Bundespost (10 Hz, 1,6:1)</source>
        <translation>Deutsche Bundespost, Germany (10 pps, 1.6:1)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>GPO, Großbritannien (10 Imp./s, 66 % Öffnung)</source>
        <translation>GPO, United Kingdom (10 pps, 66 % break)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Bell System, USA (10 Imp./s)</source>
        <translation>Bell System, USA (10 pps)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ziffern</source>
        <translation>Digits</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>n Impulse, 10 für die 0</source>
        <translation>n pulses, 10 for 0</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Schweden: n + 1 Impulse, 1 für die 0</source>
        <translation>Sweden: n + 1 pulses, 1 for 0</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Neuseeland: 10 - n Impulse</source>
        <translation>New Zealand: 10 - n pulses</translation>
    </message>
    <message>
        <location line="+44"/>
        <source>Optionen</source>
        <translation>Options</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Die Optionen gelten bis zum Programmende: sie konnten nicht gespeichert werden.</source>
        <translation>The options hold until the program ends: they could not be saved.</translation>
    </message>
</context>
</TS>
